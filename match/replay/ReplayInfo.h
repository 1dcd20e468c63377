#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"
#include "match/replay/ReplayDeckData.h"

// One stored match of a replay list: the teams, when it was stored and both decks.
class ReplayInfo {
public:
    int gameReplayId = 0;
    std::string deckData;  // JSON text of a ReplayDeckData
    std::string homeTeamName;
    std::string awayTeamName;
    std::int64_t crtDate = 0;  // milliseconds since the epoch
    std::string homeCountry;
    std::string awayCountry;

    // Parsed from deckData by ConvertData.
    ReplayDeckData convertedDeckData;

    // False with the reason when deckData is not a deck record; convertedDeckData is then left
    // as it was.
    bool ConvertData(std::string* error = nullptr);

    DIAMOND_JSON(ReplayInfo, gameReplayId, deckData, homeTeamName, awayTeamName, crtDate, homeCountry,
                 awayCountry)
};
