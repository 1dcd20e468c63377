/*
 * Drives a widget's width in whole units and can ask the enclosing table to lay itself out again.
 * Begin starts from the current width, or 0 without a widget.
 */
#include "engine/gui/TweenWidth.h"

#include <cmath>

#include "engine/gui/Table.h"
#include "engine/gui/Widget.h"

namespace gui {

int TweenWidth::Value() const {
    auto* w = GetComponent<Widget>();
    return w ? w->Width() : 0;
}

void TweenWidth::SetValue(int v) {
    if (auto* w = GetComponent<Widget>()) w->SetWidth(v);
    // The table is looked up at each step, so the tween keeps no pointer to it.
    if (updateTable)
        if (auto* table = gameObject()->GetComponentInParent<Table>()) table->repositionNow = true;
}

void TweenWidth::OnUpdate(float f, bool) {
    // Rounded to the nearest unit: from 100 to 105 at factor 0.5 gives 102.5, so 103.
    SetValue(static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * f)));
}

TweenWidth* TweenWidth::Begin(engine::GameObject* go, float duration, int width) {
    auto* t = Tweener::Begin<TweenWidth>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = width;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
