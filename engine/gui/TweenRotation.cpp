/*
 * Restarts the rotation tween on an object from its current local angles, or applies the target at
 * once when there is no duration.
 */
#include "engine/gui/TweenRotation.h"

namespace gui {

TweenRotation* TweenRotation::Begin(engine::GameObject* go, float duration, Vector3 euler) {
    auto* t = Tweener::Begin<TweenRotation>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = euler;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
