#pragma once

#include <string>
#include <vector>

#include "data/DeckUnit.h"

// A deck being worked on, ordered by its entries' numbers rather than their places.
class Deck {
public:
    std::vector<DeckUnit> deckUnits;
    bool isNeedUpdate = false;

    // When both codes are present, their first entries swap numbers (places stay).
    void ChangeCardIndex(const std::string& cardAssetCode1, const std::string& cardAssetCode2);
    // When the code is present, its first entry takes the new code.
    void ChangeCard(const std::string& currCardCode, const std::string& targetCardCode);
    bool ExistDeck(const std::string& assetCode) const;
    // Sorts the entries by number (in place) and joins their codes with ",".
    std::string GetDeckUnitsStr();
    static std::string GetDeckUnitsStr(std::vector<DeckUnit>& deckUnits);
};
