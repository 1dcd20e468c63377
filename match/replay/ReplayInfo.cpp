/*
 * Parses into a local record first, so a failed read changes nothing.
 */
#include "match/replay/ReplayInfo.h"

bool ReplayInfo::ConvertData(std::string* error) {
    ReplayDeckData decks;
    if (!engine::json::Read(deckData, decks, error)) return false;
    convertedDeckData = std::move(decks);
    return true;
}
