#pragma once

#include "engine/gui/GuiMath.h"
#include "engine/gui/Tweener.h"

namespace gui {

// Turns its object from `from` to `to` (local Euler angles in degrees, interpolated per axis).
class TweenRotation : public Tweener {
public:
    Vector3 from{}, to{};

    Vector3 Value() const { return transform().LocalEulerAngles(); }
    void SetValue(Vector3 v) { transform().SetLocalEulerAngles(v); }
    static TweenRotation* Begin(engine::GameObject* go, float duration, Vector3 euler);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float f, bool) override { SetValue(Vector3::Lerp(from, to, f)); }
};

}  // namespace gui
