#pragma once

#include "engine/Component.h"

// Runs the actions that the matchmaking client's worker-thread completions queue, on
// the main thread, once per frame. Sits beside GameLiftManager.
class DoOnMainThread : public engine::Component {
public:
    void Awake() override;
};
