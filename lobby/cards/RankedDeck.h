#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DeckUnit.h"

// A ranked player's deck as a recommendation shows it.
struct RankedDeck {
    std::int32_t point = 0;
    std::vector<DeckUnit> deckUnits;
    std::string teamName;
    std::int32_t teamId = 0;
    std::string country;
};
