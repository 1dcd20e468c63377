#include "server/gameserver/CardTable.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "server/gameserver/EffectTable.h"

namespace gameserver {

using match::net::TacticCard;

void MapCardTable::Add(CardRow row) {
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
    card.Cost = static_cast<int>(std::trunc(AtLevel(row.Cost, level, 0.0f)));
    card.CostReturn = IsBasicCardName(row.Name) ? 0.0f : AtLevel(row.CostReturn, level, 0.0f);
    auto effect = AtLevel(row.Effect, level, std::vector<int>{});
    if (!effect.empty()) card.PF1 = effect[0];
    if (effect.size() >= 2) card.PF2 = effect[1];
    if (effect.size() >= 3) card.PF2 = effect[2];
    card.ApplyTypeWords(row.TypeWords);
    card.DrawCool = row.DrawCool >= 0 ? row.DrawCool : defaultDrawCool;
    card.IsAvailable = true;
    return card;
}

std::optional<std::vector<TacticCard>> RebuildDeck(const CardTable& table, const std::vector<TacticCard>& sent,
                                                   int defaultDrawCool, std::string* error, std::size_t deckSize) {
    auto fail = [&](std::string why) -> std::optional<std::vector<TacticCard>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (sent.size() != deckSize) {
        return fail("deck has " + std::to_string(sent.size()) + " cards, not " + std::to_string(deckSize));
    }
    std::vector<TacticCard> deck;
    bool pitcherBasic = false, batterBasic = false;
    for (const auto& card : sent) {
        const CardRow* row = table.Find(card.Name);
        if (!row) return fail("unknown card name");
        if (card.Lv < 1 || card.Lv > 10) return fail("card level out of 1..10");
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

namespace {

// A row whose level-1 cost falls by `step` every third level; two-outcome cards carry rates that add up to
// 100, the first growing by two a level; one-outcome cards carry one strength value.
CardRow MakeRow(const char* name, const char* script, std::vector<std::string> words, float cost, float costReturn,
                int firstRate) {
    CardRow row;
    row.Name = name;
    row.Script = script;
    row.TypeWords = std::move(words);
    row.TypeWords.push_back("CARD");
    const CardEffect* effect = BuiltinEffectTable().Find(script);
    for (int lv = 1; lv <= 10; ++lv) {
        row.Cost.push_back(cost <= 0 ? 0.0f : std::max(1.0f, cost - 0.5f * static_cast<float>((lv - 1) / 3)));
        row.CostReturn.push_back(costReturn + 10.0f * static_cast<float>(lv - 1));
        if (effect && effect->HasTwoOutcomes()) {
            int first = std::min(95, firstRate + 2 * (lv - 1));
            row.Effect.push_back({first, 100 - first});
        } else if (effect && !effect->Basic) {
            row.Effect.push_back({firstRate + 5 * (lv - 1)});
        } else {
            row.Effect.push_back({});
        }
    }
    return row;
}

MapCardTable MakeBuiltin() {
    MapCardTable t;
    const std::vector<std::string> pitcher = {"REGULAR", "PITCHER"};
    const std::vector<std::string> pitcherInstant = {"INSTANT", "PITCHER"};
    const std::vector<std::string> batter = {"REGULAR", "BATTER"};
    const std::vector<std::string> batterInstant = {"INSTANT", "BATTER"};
    t.Add(MakeRow("CARD_FASTBALL", "FastBall", pitcher, 0, 0, 0));
    t.Add(MakeRow("CARD_WAITING", "Waiting", batter, 0, 0, 0));
    t.Add(MakeRow("CARD_MAXPITCH", "MaxPitch", pitcher, 2, 50, 50));
    t.Add(MakeRow("CARD_CURVEBALL", "CurveBall", pitcher, 3, 60, 50));
    t.Add(MakeRow("CARD_SLIDER", "Slider", pitcher, 3, 60, 60));
    t.Add(MakeRow("CARD_WINNINGSHOT", "WinningShot", pitcherInstant, 6, 100, 50));
    t.Add(MakeRow("CARD_FAIRYPITTA", "FairyPitta", pitcher, 4, 80, 50));
    t.Add(MakeRow("CARD_BEANBALL", "BeanBall", pitcherInstant, 5, 90, 55));
    t.Add(MakeRow("CARD_FORKBALL", "ForkBall", pitcher, 4, 70, 60));
    t.Add(MakeRow("CARD_DOUBLEPLAY", "DoublePlay", pitcher, 5, 100, 50));
    t.Add(MakeRow("CARD_PITCHOUT", "PitchOut", pitcher, 3, 60, 60));
    t.Add(MakeRow("CARD_PICKOFF", "PickOff", pitcher, 2, 50, 50));
    t.Add(MakeRow("CARD_INTENTIONALWALK", "IntentionalWalk", pitcher, 1, 20, 50));
    t.Add(MakeRow("CARD_HIT", "Hit", batter, 3, 60, 50));
    t.Add(MakeRow("CARD_CONTACT", "Contact", batter, 2, 50, 60));
    t.Add(MakeRow("CARD_DOUBLEHIT", "DoubleHit", batter, 5, 90, 50));
    t.Add(MakeRow("CARD_CHASER", "Chaser", batter, 4, 70, 60));
    t.Add(MakeRow("CARD_TRIPLEHIT", "TripleHit", batter, 5, 90, 55));
    t.Add(MakeRow("CARD_HOMERUN", "HomeRun", batterInstant, 8, 120, 50));
    t.Add(MakeRow("CARD_SUDDEN", "Sudden", batter, 4, 80, 70));
    t.Add(MakeRow("CARD_GUESSHITTING", "GuessHitting", batter, 5, 90, 70));
    t.Add(MakeRow("CARD_STEALBASE", "StealBase", batter, 2, 50, 50));
    t.Add(MakeRow("CARD_ADVENTURER", "Adventurer", batter, 4, 70, 50));
    t.Add(MakeRow("CARD_BUNT", "Bunt", batter, 1, 20, 50));
    t.Add(MakeRow("CARD_OFFENSIVE", "Offensive", batter, 1, 20, 50));
    t.Add(MakeRow("CARD_EYE", "Eye", batterInstant, 3, 60, 40));
    t.Add(MakeRow("CARD_RUSSIANROULETTE", "RussianRoulette", {"REGULAR", "ALL"}, 4, 80, 50));
    return t;
}

}  // namespace

const CardTable& BuiltinCardTable() {
    static const MapCardTable table = MakeBuiltin();
    return table;
}

std::vector<std::string> StartDeckNames() {
    return {"CARD_MAXPITCH", "CARD_CURVEBALL", "CARD_SLIDER", "CARD_DOUBLEPLAY", "CARD_PICKOFF",
            "CARD_HIT",      "CARD_CONTACT",   "CARD_DOUBLEHIT", "CARD_STEALBASE", "CARD_HOMERUN"};
}

}  // namespace gameserver
