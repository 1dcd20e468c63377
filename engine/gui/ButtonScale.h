#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

// Grows the target (its own object by default) while hovered or pressed, over `duration`
// seconds of real time.
class ButtonScale : public engine::Component, public EventReceiver {
public:
    engine::Ref<engine::GameObject> tweenTarget;
    Vector3 hover{1.1f, 1.1f, 1.1f};
    Vector3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;

    void OnHover(bool over) override;
    void OnPress(bool isPressed) override;

protected:
    void OnDisable() override;

private:
    void Scale(Vector3 factor);
    engine::GameObject* Target() const { return tweenTarget ? tweenTarget.get() : gameObject(); }
    Vector3 base_{1, 1, 1};
    bool baseSet_ = false;
};

}  // namespace gui
