#pragma once

#include "engine/gui/GuiMath.h"
#include "engine/gui/Tweener.h"

namespace gui {

// Tints the widget on its object from `from` to `to`.
class TweenColor : public Tweener {
public:
    Color from = Color::White(), to = Color::White();

    Color Value() const;
    void SetValue(Color c);
    static TweenColor* Begin(engine::GameObject* go, float duration, Color color);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float f, bool) override { SetValue(Color::Lerp(from, to, f)); }
};

}  // namespace gui
