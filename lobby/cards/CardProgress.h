#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "data/LocalData_CARD.h"
#include "data/LocalMetaData_CARD.h"
#include "engine/Format.h"

// Where an owned card stands toward its next level, as every card screen shows it: at the top
// level only the copies beyond those the levels used; below it the copies counted at this level
// against those the next step needs, and whether the step is open.
struct CardProgress {
    bool isMaxLv = false;
    int cur = 0;   // copies counted at this level
    int need = 0;  // copies the next step needs (below the top level)
    bool upgradable = false;
    float fill = 0;  // cur / need, 0 when nothing is needed
    int price = 0;   // coins of the next step (below the top level)

    static CardProgress Of(const LocalMetaData_CARD& row, const LocalData_CARD& card) {
        CardProgress p;
        p.cur = card.GetCurrentLevelValue();
        p.isMaxLv = row.IsMaxLv(card.level);
        if (p.isMaxLv) return p;
        p.need = row.GetNextLvCnt(card.level);
        p.upgradable = p.cur >= p.need;
        p.fill = p.need > 0 ? static_cast<float>(p.cur) / static_cast<float>(p.need) : 0.0f;
        if (card.level >= 1 && card.level <= LocalMetaData_CARD::kLevelSteps)
            p.price = row.Price_AP[static_cast<size_t>(card.level - 1)];
        return p;
    }

    std::string CountText() const { return std::to_string(cur) + "/" + std::to_string(need); }
};

// A cost as the card screens print it: 5 or 5.5, at most seven significant digits, so a sum of
// tenths reads 4.2 and not 4.2000003.
inline std::string CostText(float cost) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(cost));
    return text;
}

// The position mark of a card tile: none for ALL cards, "f" for batters, "p" for pitchers; a card
// with none of the three keeps the template's mark.
template <class Changer>
inline void SetPositionMark(Changer* changer, const LocalMetaData_CARD& row) {
    if (!changer) return;
    if (row.HasType("ALL"))
        changer->SetSprite(std::nullopt);
    else if (row.HasType("BATTER"))
        changer->SetSprite(std::string("f"));
    else if (row.HasType("PITCHER"))
        changer->SetSprite(std::string("p"));
}
