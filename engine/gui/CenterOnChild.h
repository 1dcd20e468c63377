#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/CallbackList.h"

namespace gui {

class ScrollView;

// Sits on the object whose children a scroll view shows (a grid, say): when a drag ends it
// springs the view so that the child nearest the window's centre lies at the centre. A drag
// longer than nextPageThreshold (units) moves on to the neighbouring child even when the
// nearest is still the one centred.
class CenterOnChild : public engine::Component {
public:
    float springStrength = 8;
    float nextPageThreshold = 0;
    CallbackList onFinished;
    std::function<void(engine::GameObject*)> onCenter;

    engine::GameObject* CenteredObject() const { return centered_.get(); }
    void Recenter();
    void CenterOn(engine::Transform* target);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ScrollView* FindScrollView() const;
    engine::Ref<engine::GameObject> centered_;
    engine::Ref<ScrollView> hooked_;
    int handler_ = 0;
    float dragStartX_ = 0, dragStartY_ = 0;
    int startHandler_ = 0;
};

}  // namespace gui
