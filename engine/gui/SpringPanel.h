#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/GuiMath.h"

namespace gui {

// Moves a clipping panel's object towards `target` while shifting its clip offset back by the
// same amount, so the content scrolls under a window that stays put (scroll view springs and
// centring). Runs on real time; stops within 0.1 units and runs onFinished.
class SpringPanel : public engine::Component {
public:
    Vector3 target{};
    float strength = 10;
    CallbackList onFinished;
    static SpringPanel* current;

    static SpringPanel* Begin(engine::GameObject* go, Vector3 pos, float strength);
    static void Stop(engine::GameObject* go);
    void Update() override;
};

}  // namespace gui
