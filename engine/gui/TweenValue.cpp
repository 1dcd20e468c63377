/*
 * Interpolates a plain number, keeps it and passes it to a callback.
 */
#include "engine/gui/TweenValue.h"

#include "engine/Engine.h"

namespace gui {

void TweenValue::OnUpdate(float f, bool) {
    // Stored before the callback, so a handler that reads Value() sees the new number.
    value_ = from + (to - from) * f;
    if (onValueChanged) onValueChanged(value_);
}

TweenValue* TweenValue::Begin(engine::GameObject* go, float duration, float from, float to) {
    auto* t = Tweener::Begin<TweenValue>(go, duration);
    if (!t) return nullptr;
    t->from = from;
    t->to = to;
    if (duration <= 0) {
        // A tween just added has no onValueChanged yet, so its end value shows only in Value().
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
