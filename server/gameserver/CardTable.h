#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/net/TacticCard.h"

class LocalMetaData_CARD;

namespace gameserver {

// The two fixed cards of every deck: the basic card of each role, always playable, never firing.
inline constexpr const char* kBasicPitcherCard = "CARD_FASTBALL";
inline constexpr const char* kBasicBatterCard = "CARD_WAITING";

inline bool IsBasicCardName(const std::string& name) {
    return name == kBasicPitcherCard || name == kBasicBatterCard;
}

// One row of the server's card table: what a card is at each of its ten levels.
struct CardRow {
    std::string Name;
    std::string Script;
    std::vector<std::string> TypeWords;    // "REGULAR"/"INSTANT", "PITCHER"/"BATTER"/"ALL"
    std::vector<float> Cost;               // per level
    std::vector<float> CostReturn;         // per level, in hundredths of a cost point
    std::vector<std::vector<int>> Effect;  // per level, up to three effect values
    int DrawCool = -1;                     // -1: the server's default
};

// The server's own card table. Read-only once built, so every shard may share it.
class CardTable {
public:
    virtual ~CardTable() = default;
    virtual const CardRow* Find(const std::string& name) const = 0;
    virtual std::vector<std::string> Names() const = 0;
};

class MapCardTable : public CardTable {
public:
    void Add(CardRow row);
    const CardRow* Find(const std::string& name) const override;
    std::vector<std::string> Names() const override;

private:
    std::map<std::string, CardRow> rows_;
};

// The card at `level` (1..10) as the server deals it: cost, cost return, effect values, use type and target
// from the row; the fixed cards have no cost return. A row with three effect values sends the third as PF2.
match::net::TacticCard BuildCard(const CardRow& row, int level, int defaultDrawCool);

// The match deck rebuilt from the table by Name and Lv, ignoring every other value the client sent.
// Requires `deckSize` cards, known names, levels 1..10 and both fixed cards; else nullopt and `error`.
std::optional<std::vector<match::net::TacticCard>> RebuildDeck(
    const CardTable& table, const std::vector<match::net::TacticCard>& sent, int defaultDrawCool,
    std::string* error, std::size_t deckSize = 12);

// A table from card rows of the game tables.
MapCardTable FromRows(const std::vector<const LocalMetaData_CARD*>& cards);

// The packaged card table (assets/tables), read once; shared by every shard.
const CardTable& PackagedCardTable();

// The ten cards of the packaged start deck.
std::vector<std::string> StartDeckNames();

}  // namespace gameserver
