#pragma once

#include <functional>

#include "engine/Singleton.h"

// The version gate: compares this client's version with the server status node and lets the title
// go on, or asks the player to update.
class VersionChecker : public engine::Singleton<VersionChecker> {
public:
    void Awake() override;
    // Runs the check; `callback` runs when the version matches. Does nothing while the INIT or logo
    // scene manager lives.
    void Check(std::function<void()> callback = nullptr);
};
