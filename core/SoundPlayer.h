#pragma once

#include "engine/Singleton.h"

// Sound effects by name, gated by the sound setting. Comes with the start-up template.
class SoundPlayer : public engine::Singleton<SoundPlayer> {
public:
    void Awake() override;
};
