#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace gui {
class Button;
}

// Keeps the button on its object disabled for a while: from its creation when `autoDelay` is set,
// and from every DelayStart. Each start waits on its own, so the first wait to end enables the
// button.
class DelayButtonEnable : public engine::Component {
public:
    explicit DelayButtonEnable(float delay = 0, bool autoDelayStart = false)
        : delayTime(delay), autoDelay(autoDelayStart) {}

    void Awake() override;
    void DelayStart();

    float delayTime = 0;
    bool autoDelay = false;

private:
    engine::Routine EnableAfterDelay();

    engine::Ref<gui::Button> uiButton;
    engine::RoutineHandle _wait;
};
