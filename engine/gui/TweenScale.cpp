#include "engine/gui/TweenScale.h"

#include "engine/gui/Table.h"

namespace gui {

// Applies a scale and, if asked, flags the table above for a new layout. Begin starts from the
// current scale and, without a duration, jumps straight to the end.
void TweenScale::SetValue(Vector3 v) {
    transform().SetLocalScale(v);
    if (updateTable)
        if (auto* table = gameObject()->GetComponentInParent<Table>()) table->repositionNow = true;
}

TweenScale* TweenScale::Begin(engine::GameObject* go, float duration, Vector3 scale) {
    auto* t = Tweener::Begin<TweenScale>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = scale;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
