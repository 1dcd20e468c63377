/*
 * Connects the tween to the widget's colour; without a widget it reads white and writes nothing.
 * Begin takes the current colour as its start, and with no duration applies the end at once.
 */
#include "engine/gui/TweenColor.h"

#include "engine/gui/Widget.h"

namespace gui {

Color TweenColor::Value() const {
    auto* w = GetComponent<Widget>();
    return w ? w->GetColor() : Color::White();
}

void TweenColor::SetValue(Color c) {
    if (auto* w = GetComponent<Widget>()) w->SetColor(c);
}

TweenColor* TweenColor::Begin(engine::GameObject* go, float duration, Color color) {
    auto* t = Tweener::Begin<TweenColor>(go, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = color;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
