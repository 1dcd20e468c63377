#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/GuiMath.h"

namespace gui {

// Pulls its object towards `target` (local, or world with `worldSpace`), covering a share of
// the remaining distance that grows with `strength`; stops within 0.1 units and runs onFinished.
class SpringPosition : public engine::Component {
public:
    Vector3 target{};
    float strength = 10;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    CallbackList onFinished;
    static SpringPosition* current;

    static SpringPosition* Begin(engine::GameObject* go, Vector3 pos, float strength);
    void Update() override;
};

}  // namespace gui
