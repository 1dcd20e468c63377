#pragma once

#include "engine/gui/Tweener.h"

namespace gui {

// Fades the widget, or else the panel, on its object from `from` to `to`.
class TweenAlpha : public Tweener {
public:
    float from = 1, to = 1;

    float Value() const;
    void SetValue(float a);
    static TweenAlpha* Begin(engine::GameObject* go, float duration, float alpha, float delay = 0);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float f, bool) override { SetValue(from + (to - from) * f); }
};

}  // namespace gui
