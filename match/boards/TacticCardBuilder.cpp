/*
 * Turns a card table row and a level into a playable card, reading cost, cost return and effects
 * from that level's entry.
 */
#include "match/boards/TacticCardBuilder.h"

#include <algorithm>

#include "data/LocalMetaDataManager.h"
#include "data/LocalMetaData_CARD.h"

bool IsBasicTacticCard(const std::string& assetCode) {
    return assetCode == LocalMetaDataManager::kFastballCard ||
           assetCode == LocalMetaDataManager::kWaitingCard;
}

match::net::TacticCard BuildTacticCard(const LocalMetaData_CARD& row, int level) {
    const bool basic = IsBasicTacticCard(row.AssetCode);
    match::net::TacticCard card;
    card.Lv = basic ? 1 : std::clamp(level, 1, LocalMetaData_CARD::kMaxLevel);
    card.UseType = match::net::TacticCardUseType::NORMAL;
    card.IsShown = true;
    card.Name = row.AssetCode;
    card.Script = row.ScriptName;
    // The table counts from 0: level 12 is clamped to 10 and reads index 9. A basic card reads
    // index 0 whatever level is passed.
    const auto index = static_cast<std::size_t>(card.Lv - 1);
    card.Cost = static_cast<int>(row.CO[index]);  // truncated toward zero
    card.CostReturn = basic ? 0.0f : row.CR[index];
    const auto& effect = row.PF[index];
    if (row.PFCount >= 1 && effect.size() >= 1) card.PF1 = effect[0];
    if (row.PFCount >= 2 && effect.size() >= 2) card.PF2 = effect[1];
    // Replaces the second value set just above: effects 30, 70 and 5 end as PF1 30 and PF2 5.
    if (row.PFCount >= 3 && effect.size() >= 3) card.PF2 = effect[2];
    card.ApplyTypeWords(row.Type);
    card.IsAvailable = true;
    return card;
}
