#pragma once

#include <string>

#include "engine/Singleton.h"

// Crash and analytics reporting service, started once with its key from the settings.
class FlurryMng : public engine::Singleton<FlurryMng> {
public:
    void Awake() override;
    bool Started() const { return started_; }

private:
    bool started_ = false;
};
