#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/KorrinCardStatFeature.h"
#include "data/LocalMetaData.h"

// A tactic card of the card tables. Type holds its position word (BATTER, PITCHER or ALL), its
// rank word (REGULAR or INSTANT) and "CARD". Levels run from 1 to 10.
class LocalMetaData_CARD : public LocalMetaData {
public:
    static constexpr int kMaxLevel = 10;
    static constexpr int kLevelSteps = kMaxLevel - 1;

    std::array<float, kMaxLevel> CO{};  // cost of playing the card, per level
    std::array<float, kMaxLevel>
        CR{};                  // cost return per level (hundredths of a cost point); zeros without CR
    std::string ScriptName;    // the effect script the game server runs for this card
    std::string ActiveString;  // string id of the effect text; {0}.. take the level's figures
    std::string ErrorID;       // string id of the warning when the card's condition is not met
    int32_t PFCount = 0;
    std::array<std::vector<int32_t>, kMaxLevel> PF;  // PF[level - 1][figure - 1]
    std::vector<std::string> PFNames;
    std::array<int32_t, kLevelSteps> Price_AP{};  // coins for the step from level L: Price_AP[L - 1]
    std::array<int32_t, kLevelSteps> Up_Count{};  // copies needed for the step from level L: Up_Count[L - 1]

    bool IsMaxLv(int32_t currentLV) const;
    // Copies needed for the step from `currentLv`. A level with no next step (outside 1..9) needs
    // more copies than anyone can hold, so it never shows as upgradable.
    int32_t GetNextLvCnt(int32_t currentLv) const;
    // Copies that the steps below `currentLv` account for: 0 below level 2, all nine steps at 10
    // (and above).
    int32_t GetLvCnt(int32_t currentLv) const;
    // Cost at a level; a level outside 1..10 reads as the nearest level.
    float GetCost(int32_t level) const;
    // The card's figures per level: cost, cost return, then each performance figure.
    std::vector<KorrinCardStatFeature> GetStatFeatures() const;
};
