#pragma once

#include <vector>

#include "lobby/cards/RankedDeck.h"

// The recommended decks of ranked players; nothing in the client fills one yet.
struct RecommendDeckList {
    std::vector<RankedDeck> rankedDecks;
};
