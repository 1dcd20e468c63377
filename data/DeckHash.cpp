/*
 * Adds position-weighted card sums into a deck checksum, unsigned so that overflow wraps instead
 * of being undefined.
 */
#include "data/DeckHash.h"

#include "data/Utf16.h"

std::int32_t DeckHash::GetCardHash(std::string_view assetCode) {
    std::uint32_t sum = 0;
    const std::u16string units = Utf8ToUtf16(assetCode);
    // "AB" gives 1 x 65 + 2 x 66 = 197, but "BA" gives 196.
    for (std::size_t i = 0; i < units.size(); ++i)
        sum += static_cast<std::uint32_t>(i + 1) * static_cast<std::uint32_t>(units[i]);
    return static_cast<std::int32_t>(sum);
}

std::int32_t DeckHash::GetDeckHash(const std::vector<DeckUnit>& deckUnits) {
    std::uint32_t sum = 0;
    for (const DeckUnit& unit : deckUnits) sum += static_cast<std::uint32_t>(GetCardHash(unit.assetCode));
    return static_cast<std::int32_t>(sum);
}

std::int32_t DeckHash::GetDeckHash(const Deck& deck) {
    return GetDeckHash(deck.deckUnits);
}
