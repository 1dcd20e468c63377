#pragma once

#include <optional>
#include <vector>

#include "data/ExchangeResult.h"
#include "match/net/NetEnums.h"

// The player's side of a finished match, settled when it ends: the trophies before and after
// (stored and reported at once) and the coin reward the game-over popup grants. A friend match
// settles nothing; an empty result is what a replay hands the popup.
class GameFinishResult {
public:
    // The personal stadium is priced by the row of the last stadium.
    static constexpr int kPersonalStadium = 5;
    static constexpr int kPersonalStadiumRow = 4;

    GameFinishResult() = default;
    explicit GameFinishResult(match::net::WinLoseDraw result);

    // The count of the first coin reward; 0 without one.
    int GetAPRewardCnt() const;
    // A match reward never holds a pack.
    bool HasPack() const { return false; }

    int prevAcquiredTrophy = 0;
    int currAcquiredTrophy = 0;
    int prevTotalTrophy = 0;
    int currTotalTrophy = 0;
    // Absent for a friend match and for an empty result.
    std::optional<std::vector<ExchangeResult>> rewards;
};
