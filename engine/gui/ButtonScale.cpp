/*
 * Scales a target by tweening from its resting scale on hover and press, and puts that scale back
 * when disabled.
 */
#include "engine/gui/ButtonScale.h"

#include "engine/gui/EventSystem.h"
#include "engine/gui/TweenScale.h"

namespace gui {

void ButtonScale::Scale(Vector3 f) {
    engine::GameObject* t = Target();
    if (!t) return;
    // Captured once, before the first tween, so factors do not pile up: pressing at hover scale
    // 1.1 leads to 1.05, not 1.155.
    if (!baseSet_) {
        base_ = t->transform().LocalScale();
        baseSet_ = true;
    }
    if (auto* tw = TweenScale::Begin(t, duration, Vector3::Scale(base_, f))) tw->ignoreTimeScale = true;
}

void ButtonScale::OnHover(bool over) {
    if (IsActiveAndEnabled()) Scale(over ? hover : Vector3{1, 1, 1});
}

void ButtonScale::OnPress(bool isPressed) {
    if (!IsActiveAndEnabled()) return;
    Touch* t = EventSystem::CurrentTouch();
    bool over = t && t->IsMouse() && EventSystem::HoveredObject() == gameObject();
    Scale(isPressed ? pressed : (over ? hover : Vector3{1, 1, 1}));
}

void ButtonScale::OnDisable() {
    if (!baseSet_) return;
    if (engine::GameObject* t = Target()) {
        // The tween is stopped first, or it could move the scale again after the reset.
        if (auto* tw = t->GetComponent<TweenScale>()) tw->SetEnabled(false);
        t->transform().SetLocalScale(base_);
    }
}

}  // namespace gui
