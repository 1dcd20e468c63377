#pragma once

#include "engine/gui/GuiMath.h"
#include "engine/gui/Tweener.h"

namespace gui {

// Moves its object from `from` to `to`: local position, or world position with `worldSpace`.
class TweenPosition : public Tweener {
public:
    Vector3 from{}, to{};
    bool worldSpace = false;

    Vector3 Value() const;
    void SetValue(Vector3 v);
    static TweenPosition* Begin(engine::GameObject* go, float duration, Vector3 pos, bool worldSpace = false);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float f, bool) override { SetValue(Vector3::Lerp(from, to, f)); }
};

}  // namespace gui
