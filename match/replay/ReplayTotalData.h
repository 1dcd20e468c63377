#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "match/replay/ReplayDeckData.h"
#include "match/replay/ReplayEvent.h"

// One stored match for playback: its recorded messages and both decks, kept across the scene
// change until another replaces it.
class ReplayTotalData {
public:
    std::string replayData;  // JSON text of the event list, in time order
    int gameReplayId = 0;
    std::string deckData;  // JSON text of a ReplayDeckData
    std::string homeTeamName;
    std::string awayTeamName;
    std::int64_t crtDate = 0;
    std::string homeCountry;
    std::string awayCountry;

    std::vector<ReplayEvent> convertedReplayData;
    ReplayDeckData convertedDeckData;

    // Parses both inner texts; false with the reason (and nothing changed) when either does not read.
    bool ConvertData(std::string* error = nullptr);

    DIAMOND_JSON(ReplayTotalData, replayData, gameReplayId, deckData, homeTeamName, awayTeamName, crtDate,
                 homeCountry, awayCountry)
};
