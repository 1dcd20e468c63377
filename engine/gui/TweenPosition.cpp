/*
 * Moves a transform in local or world space, with worldSpace deciding both how the position is
 * read and how it is written.
 */
#include "engine/gui/TweenPosition.h"

namespace gui {

Vector3 TweenPosition::Value() const {
    return worldSpace ? transform().Position() : transform().LocalPosition();
}

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace)
        transform().SetPosition(v);
    else
        transform().SetLocalPosition(v);
}

TweenPosition* TweenPosition::Begin(engine::GameObject* go, float duration, Vector3 pos, bool worldSpace) {
    auto* t = Tweener::Begin<TweenPosition>(go, duration);
    if (!t) return nullptr;
    // Must be set before Value() is read, or `from` would be taken in the space of an earlier run.
    t->worldSpace = worldSpace;
    t->from = t->Value();
    t->to = pos;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
