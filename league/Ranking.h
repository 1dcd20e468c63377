#pragma once

#include "engine/Singleton.h"

// The online leaderboard: reports the player's trophies.
class Ranking : public engine::Singleton<Ranking> {
public:
    void Awake() override;
};
