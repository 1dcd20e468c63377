#pragma once

#include "engine/Singleton.h"

// Haptic feedback, gated by the vibration setting.
class VibrationPlayer : public engine::Singleton<VibrationPlayer> {
public:
    void Awake() override;
};
