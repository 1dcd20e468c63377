/*
 * Turns the packaged card data into rows and rows into the cards a match uses. FromRows copies the
 * data into a table once, BuildCard picks the values for one level, and RebuildDeck runs a
 * client's deck through both lookup and BuildCard, so that only names and levels come from the
 * client.
 */
#include "server/gameserver/CardTable.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "server/gameserver/EffectTable.h"

namespace gameserver {

using match::net::TacticCard;

void MapCardTable::Add(CardRow row) {
    // Copied first, because the row that holds the name is moved away in the next statement. A
    // second row with the same name replaces the first.
    std::string name = row.Name;
    rows_[name] = std::move(row);
}

const CardRow* MapCardTable::Find(const std::string& name) const {
    auto it = rows_.find(name);
    return it == rows_.end() ? nullptr : &it->second;
}

std::vector<std::string> MapCardTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, row] : rows_) names.push_back(name);
    return names;
}

namespace {

// Level 1 is index 0. A list shorter than the level gives its last value, so three entries at
// level 7 yield the third. Level 0 wraps to a huge index and also ends at the last value.
template <class T>
T AtLevel(const std::vector<T>& values, int level, T fallback) {
    if (values.empty()) return fallback;
    std::size_t i = static_cast<std::size_t>(level - 1);
    return i < values.size() ? values[i] : values.back();
}

}  // namespace

TacticCard BuildCard(const CardRow& row, int level, int defaultDrawCool) {
    TacticCard card;
    card.Name = row.Name;
    card.Lv = level;
    card.UseType = match::net::TacticCardUseType::NORMAL;
    card.IsShown = true;
    card.Script = row.Script;
    // The fraction is dropped, not rounded: 3.9 costs 3.
    card.Cost = static_cast<int>(std::trunc(AtLevel(row.Cost, level, 0.0f)));
    card.CostReturn = IsBasicCardName(row.Name) ? 0.0f : AtLevel(row.CostReturn, level, 0.0f);
    auto effect = AtLevel(row.Effect, level, std::vector<int>{});
    if (!effect.empty()) card.PF1 = effect[0];
    if (effect.size() >= 2) card.PF2 = effect[1];
    // Overwrites the second value: {5, 6, 7} gives PF1 = 5 and PF2 = 7, and the 6 is not sent.
    if (effect.size() >= 3) card.PF2 = effect[2];
    card.ApplyTypeWords(row.TypeWords);
    // Zero is a real value and is kept; only a negative one takes the default. FromRows never sets
    // it, so its rows all use the default.
    card.DrawCool = row.DrawCool >= 0 ? row.DrawCool : defaultDrawCool;
    card.IsAvailable = true;
    return card;
}

std::optional<std::vector<TacticCard>> RebuildDeck(const CardTable& table,
                                                   const std::vector<TacticCard>& sent, int defaultDrawCool,
                                                   std::string* error, std::size_t deckSize) {
    // Lets each check below fail in one statement; error may be null.
    auto fail = [&](std::string why) -> std::optional<std::vector<TacticCard>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (sent.size() != deckSize) {
        return fail("deck has " + std::to_string(sent.size()) + " cards, not " + std::to_string(deckSize));
    }
    std::vector<TacticCard> deck;
    deck.reserve(sent.size());  // a match keeps it: no room to spare
    bool pitcherBasic = false, batterBasic = false;
    for (const auto& card : sent) {
        const CardRow* row = table.Find(card.Name);
        if (!row) return fail("unknown card name");
        if (card.Lv < 1 || card.Lv > 10) return fail("card level out of 1..10");
        // Only the fixed cards are checked for duplicates; another card may appear more than once.
        if (card.Name == kBasicPitcherCard) {
            if (pitcherBasic) return fail("fixed card twice");
            pitcherBasic = true;
        } else if (card.Name == kBasicBatterCard) {
            if (batterBasic) return fail("fixed card twice");
            batterBasic = true;
        }
        // The fixed cards are always level 1.
        deck.push_back(BuildCard(*row, IsBasicCardName(card.Name) ? 1 : card.Lv, defaultDrawCool));
    }
    if (!pitcherBasic || !batterBasic) return fail("a fixed card is missing");
    return deck;
}

MapCardTable FromRows(const std::vector<const LocalMetaData_CARD*>& cards) {
    MapCardTable table;
    for (const LocalMetaData_CARD* card : cards) {
        CardRow row;
        row.Name = card->AssetCode;
        row.Script = card->ScriptName;
        row.TypeWords = card->Type;
        row.Cost.assign(card->CO.begin(), card->CO.end());
        row.CostReturn.assign(card->CR.begin(), card->CR.end());
        for (const auto& figures : card->PF) row.Effect.emplace_back(figures.begin(), figures.end());
        // An unknown script is only logged. The row is still added, so decks holding the card stay
        // valid.
        if (!BuiltinEffectTable().Find(row.Script)) {
            engine::Log::Error("gameserver: card " + row.Name + " has the unknown script " + row.Script +
                               "; it plays as a basic card");
        }
        table.Add(std::move(row));
    }
    return table;
}

const CardTable& PackagedCardTable() {
    static const MapCardTable table = [] {
        std::vector<const LocalMetaData_CARD*> rows;
        auto cards = LocalMetaDataManager::GetCards();
        // Holds the row handles while FromRows reads through the raw pointers. The table copies
        // what it needs, so they can go afterwards.
        std::vector<MetaRow<LocalMetaData_CARD>> keep;
        for (const auto& [code, card] : cards) {
            keep.push_back(card);
            rows.push_back(card.get());
        }
        // An empty table is still returned and kept for the rest of the run, so every later lookup
        // gives null.
        if (rows.empty()) engine::Log::Error("gameserver: the packaged card table could not be read");
        return FromRows(rows);
    }();
    return table;
}

std::vector<std::string> StartDeckNames() {
    // Read on the first call only; each caller gets its own copy, which MakeBot extends.
    static const std::vector<std::string> names = LocalMetaDataManager::GetStartDeck();
    return names;
}

}  // namespace gameserver
