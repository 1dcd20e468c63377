#pragma once

#include "engine/Singleton.h"

// The online leaderboard: reports the player's trophies.
class Ranking : public engine::Singleton<Ranking> {
public:
    void Awake() override;

    // When signed in, reports the saved "AcquiredTrophy" (when not negative) as the player's score
    // on the leaderboard of the "leaderboard_id" setting; the outcome is only logged.
    void SetRankingScore();
};
