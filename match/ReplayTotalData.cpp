/*
 * Parses a replay's two stored JSON texts into typed events and decks, and stores them only once
 * both have parsed, so a failure leaves earlier results untouched.
 */
#include "match/ReplayTotalData.h"

bool ReplayTotalData::ConvertData(std::string* error) {
    std::vector<ReplayEvent> events;
    std::string why;
    if (!engine::json::Read(replayData, events, &why)) {
        if (error) *error = "replayData: " + why;
        return false;
    }
    ReplayDeckData decks;
    if (!engine::json::Read(deckData, decks, &why)) {
        if (error) *error = "deckData: " + why;
        return false;
    }
    convertedReplayData = std::move(events);
    convertedDeckData = std::move(decks);
    return true;
}
