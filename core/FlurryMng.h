#pragma once

#include "engine/Singleton.h"

// Crash and analytics reporting service.
class FlurryMng : public engine::Singleton<FlurryMng> {
public:
    void Awake() override;
};
