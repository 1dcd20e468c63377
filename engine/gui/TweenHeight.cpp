/*
 * Drives a widget's height in whole units and can ask the enclosing table to lay itself out again.
 * Begin starts from the current height, or 0 without a widget.
 */
#include "engine/gui/TweenHeight.h"

#include <cmath>

#include "engine/gui/Table.h"
#include "engine/gui/Widget.h"

namespace gui {

int TweenHeight::Value() const {
    auto* w = GetComponent<Widget>();
    return w ? w->Height() : 0;
}

void TweenHeight::SetValue(int v) {
    if (auto* w = GetComponent<Widget>()) w->SetHeight(v);
    // Only flags the table here; the flag is set even if the rounded height did not change.
    if (updateTable)
        if (auto* table = gameObject()->GetComponentInParent<Table>()) table->repositionNow = true;
}

void TweenHeight::OnUpdate(float f, bool) {
    // Rounded, not truncated: from 0 to 30 at factor 0.25 gives 7.5, so 8.
    SetValue(static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * f)));
}

TweenHeight* TweenHeight::Begin(engine::GameObject* go, float duration, int height) {
    auto* t = Tweener::Begin<TweenHeight>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = height;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
