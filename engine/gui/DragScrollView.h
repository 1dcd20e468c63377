#pragma once

#include "engine/Component.h"
#include "engine/gui/EventReceiver.h"
#include "engine/gui/ScrollView.h"

namespace gui {

// Passes the presses, drags and scroll-wheel turns on its object to a scroll view: the one
// set, or else the nearest one above the object, found when the component starts (and again
// when the object moves to another parent).
class DragScrollView : public engine::Component, public EventReceiver {
public:
    engine::Ref<ScrollView> scrollView;

    bool Started() const { return started_; }
    // Looks for the scroll view above when none was set.
    void FindScrollView();

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnTransformParentChanged() override;

    bool started_ = false;

private:
    bool autoFind_ = false;
};

}  // namespace gui
