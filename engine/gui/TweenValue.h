#pragma once

#include <functional>

#include "engine/gui/Tweener.h"

namespace gui {

// A number from `from` to `to`, handed to `onValueChanged` at each step (counters, gauges,
// anything without a tween of its own).
class TweenValue : public Tweener {
public:
    float from = 0, to = 1;
    std::function<void(float)> onValueChanged;

    float Value() const { return value_; }
    static TweenValue* Begin(engine::GameObject* go, float duration, float from, float to);
    void SetStartToCurrentValue() override { from = value_; }
    void SetEndToCurrentValue() override { to = value_; }

protected:
    void OnUpdate(float f, bool) override;

private:
    float value_ = 0;
};

}  // namespace gui
