#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace match::net {

// Whom a card acts for (1 to 3 are not used).
enum class TacticCardTarget : std::int32_t { NONE = 0, PITCHER = 4, BATTER = 5, BOTH = 6 };

// Declared in this order on purpose: INSTANT's value is below NORMAL's.
enum class TacticCardUseType : std::int32_t { NONE = 0, NORMAL = 20, INSTANT = 19 };

// A card in play: in the login deck, the match decks, every dealt hand and every play result.
// The members marked server-kept carry the server's bookkeeping; a client sends them back unchanged.
class TacticCard {
public:
    std::string Name;  // asset code, the key into the card table
    TacticCardTarget Target = TacticCardTarget::NONE;
    TacticCardUseType UseType = TacticCardUseType::NONE;
    std::string Script;
    int Lv = 0;
    int Cost = 0;
    float CostReturn = 0;
    int DrawCool = 0;        // server-kept: turns a destroyed card waits before it is dealt again
    int DrawDelay = 0;       // server-kept
    int Endure = 0;          // server-kept
    int RunnerLv = 0;        // server-kept
    int BatterRunnerLv = 0;  // server-kept
    int PF1 = 0;
    int PF2 = 0;
    bool IsDraw = false;  // server-kept: dealt in the current hand
    bool IsAvailable = false;
    bool IsShown = false;
    bool IsActivateEffect = false;
    bool IsDestroy = false;
    int RemainDrawCool = 0;  // server-kept: turns left before it can be dealt again
    int RemainUseCool = 0;   // server-kept
    int UseCount = 0;        // server-kept: times played in this match
    int PF1Rate = 0;
    int PF2Rate = 0;
    bool IsCostAvailable = false;
    bool IsInstantAvailable = false;
    bool IsConditionAvailable = false;

    // Applies the card table's type words in order; a later word of the same kind wins.
    // "INSTANT", "REGULAR", "BATTER", "PITCHER", "ALL"; other words are ignored.
    void ApplyTypeWords(const std::vector<std::string>& words);
    void ApplyTypeWord(std::string_view word);

    // The card table row's image, and its cost at this card's level truncated toward zero (whatever Cost
    // the server sent). "" and 0 for a name the table lacks. The text lookup (GetDescription) goes
    // through the string table and belongs to the client.
    std::string GetImageName() const;
    int GetCost() const;

    // Both effect rates add up to 100: the effect is a roulette between two outcomes.
    bool IsRoulette() const { return PF1Rate + PF2Rate == 100; }

    bool operator==(const TacticCard&) const = default;

    DIAMOND_JSON(TacticCard, Name, Target, UseType, Script, Lv, Cost, CostReturn, DrawCool, DrawDelay, Endure,
                 RunnerLv, BatterRunnerLv, PF1, PF2, IsDraw, IsAvailable, IsShown, IsActivateEffect,
                 IsDestroy, RemainDrawCool, RemainUseCool, UseCount, PF1Rate, PF2Rate, IsCostAvailable,
                 IsInstantAvailable, IsConditionAvailable)
};

}  // namespace match::net
