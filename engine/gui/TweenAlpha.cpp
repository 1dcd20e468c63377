/*
 * Reads and writes the alpha that the fade runs over, preferring a Widget to a Panel and reading 1
 * when there is neither. Begin restarts the shared tween and fades from the alpha found at that
 * moment.
 */
#include "engine/gui/TweenAlpha.h"

#include "engine/gui/Panel.h"
#include "engine/gui/Widget.h"

namespace gui {

float TweenAlpha::Value() const {
    if (auto* w = GetComponent<Widget>()) return w->Alpha();
    if (auto* p = GetComponent<Panel>()) return p->Alpha();
    return 1;
}

void TweenAlpha::SetValue(float a) {
    if (auto* w = GetComponent<Widget>())
        w->SetAlpha(a);
    else if (auto* p = GetComponent<Panel>())
        p->SetAlpha(a);
}

TweenAlpha* TweenAlpha::Begin(engine::GameObject* go, float duration, float alpha, float delay) {
    auto* t = Tweener::Begin<TweenAlpha>(go, duration, delay);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = alpha;
    if (duration <= 0) {
        // A zero duration applies the end here and stops, without running onFinished.
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

}  // namespace gui
