/*
 * Writes a deck as JSON text and reads its card codes back, telling unreadable text from an empty
 * deck.
 */
#include "league/LeagueDeck.h"

std::string LeagueDeck::GetDeckString() const {
    return engine::json::Write(*this);
}

std::optional<std::vector<std::string>> LeagueDeck::GetDeckStringArray(const std::string& deckText) {
    if (deckText.empty()) return std::nullopt;
    LeagueDeck deck;
    if (!engine::json::Read(deckText, deck)) return std::nullopt;
    return deck._Deck;
}
