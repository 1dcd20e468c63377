#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/Deck.h"
#include "data/DeckUnit.h"

// A checksum of a deck's cards that does not depend on their order.
class DeckHash {
public:
    // Sum over the code's UTF-16 units of (1-based position x unit), wrapping in 32 bits.
    static std::int32_t GetCardHash(std::string_view assetCode);
    static std::int32_t GetDeckHash(const std::vector<DeckUnit>& deckUnits);
    static std::int32_t GetDeckHash(const Deck& deck);
};
