#pragma once

#include "engine/gui/Tweener.h"

namespace gui {

// Resizes the widget on its object: its width from `from` to `to` (rounded). With
// `updateTable`, the table above is laid out again at each step.
class TweenWidth : public Tweener {
public:
    int from = 100, to = 100;
    bool updateTable = false;

    int Value() const;
    void SetValue(int v);
    static TweenWidth* Begin(engine::GameObject* go, float duration, int width);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float f, bool) override;
};

}  // namespace gui
