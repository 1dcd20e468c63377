#pragma once

#include <string>

#include "engine/Singleton.h"

// Background music, gated by the music setting. Comes with the start-up template.
class BGMPlayer : public engine::Singleton<BGMPlayer> {
public:
    void Awake() override;
    // Plays a music track after `WaitTime` seconds, stopping the previous one unless told not to.
    void SetBGM(const std::string& fileName, float WaitTime = 0, bool stopPreBGM = true);
};
