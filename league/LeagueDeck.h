#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"

// The deck a league record carries: the card codes of the player's selected deck, stored inside
// the record as a JSON text of its own.
class LeagueDeck {
public:
    std::vector<std::string> _Deck;

    LeagueDeck() = default;
    explicit LeagueDeck(std::vector<std::string> deck) : _Deck(std::move(deck)) {}

    std::string GetDeckString() const;
    // The codes of a deck text; nothing for a missing, empty or unreadable text.
    static std::optional<std::vector<std::string>> GetDeckStringArray(const std::string& deckText);

    DIAMOND_JSON(LeagueDeck, _Deck)
};
