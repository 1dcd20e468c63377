#pragma once

#include "engine/gui/GuiMath.h"
#include "engine/gui/Tweener.h"

namespace gui {

// Scales its object from `from` to `to` (local scale). With `updateTable`, the table above is
// laid out again at each step.
class TweenScale : public Tweener {
public:
    Vector3 from{1, 1, 1}, to{1, 1, 1};
    bool updateTable = false;

    Vector3 Value() const { return transform().LocalScale(); }
    void SetValue(Vector3 v);
    static TweenScale* Begin(engine::GameObject* go, float duration, Vector3 scale);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float f, bool) override { SetValue(Vector3::Lerp(from, to, f)); }
};

}  // namespace gui
