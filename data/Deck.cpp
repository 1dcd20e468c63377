/*
 * Edits a deck's entries in place and joins their codes into one text. Lookups go by code and take
 * the first match; an edit whose code is absent does nothing, and a successful one raises
 * isNeedUpdate.
 */
#include "data/Deck.h"

#include <algorithm>

namespace {
std::vector<DeckUnit>::iterator Find(std::vector<DeckUnit>& units, const std::string& code) {
    return std::find_if(units.begin(), units.end(), [&](const DeckUnit& u) { return u.assetCode == code; });
}
}  // namespace

void Deck::ChangeCardIndex(const std::string& cardAssetCode1, const std::string& cardAssetCode2) {
    auto a = Find(deckUnits, cardAssetCode1);
    auto b = Find(deckUnits, cardAssetCode2);
    if (a == deckUnits.end() || b == deckUnits.end()) return;
    // With A at 1 and B at 3, A becomes 3 and B becomes 1, so the next sorted text swaps them.
    std::swap(a->no, b->no);
    isNeedUpdate = true;
}

void Deck::ChangeCard(const std::string& currCardCode, const std::string& targetCardCode) {
    auto it = Find(deckUnits, currCardCode);
    if (it == deckUnits.end()) return;
    it->assetCode = targetCardCode;
    isNeedUpdate = true;
}

bool Deck::ExistDeck(const std::string& assetCode) const {
    return std::any_of(deckUnits.begin(), deckUnits.end(),
                       [&](const DeckUnit& u) { return u.assetCode == assetCode; });
}

std::string Deck::GetDeckUnitsStr() {
    return GetDeckUnitsStr(deckUnits);
}

std::string Deck::GetDeckUnitsStr(std::vector<DeckUnit>& deckUnits) {
    // Stable, so entries with equal numbers keep their present order.
    std::stable_sort(deckUnits.begin(), deckUnits.end(),
                     [](const DeckUnit& a, const DeckUnit& b) { return a.no < b.no; });
    std::string text;
    for (std::size_t i = 0; i < deckUnits.size(); ++i) {
        if (i) text += ',';
        text += deckUnits[i].assetCode;
    }
    return text;
}
