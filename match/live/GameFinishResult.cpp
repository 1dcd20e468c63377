/*
 * Settles a finished match while the object is being built: it works out the new trophy counts,
 * stores them, calls the ranking hook and prepares the coin reward. Construction therefore has
 * lasting effects, and building a second result for the same match would move the trophies again.
 * The default constructor touches nothing.
 */
#include "match/live/GameFinishResult.h"

#include <algorithm>
#include <string>

#include "core/GameContext.h"
#include "core/PlayerPrefManager.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "match/online/GameLiftManager.h"
#include "match/online/MatchHooks.h"

using match::net::WinLoseDraw;

namespace {

constexpr const char* kAcquiredTrophy = "AcquiredTrophy";
constexpr const char* kTrophy = "Trophy";

}  // namespace

GameFinishResult::GameFinishResult(WinLoseDraw result) {
    auto* context = GameContext::Instance();
    // Leaves before rewards is set, so a friend match keeps it absent and GetAPRewardCnt gives 0.
    if (context && context->MatchType() == GameLiftManager::MatchType::FRIEND) return;

    const int stadium = GameConstant::selectedStadium == kPersonalStadium ? kPersonalStadiumRow
                                                                          : GameConstant::selectedStadium;
    auto row = LocalMetaDataManager::GetStadium(stadium);
    if (!row)
        engine::Log::Warning("match result: no stadium row " + std::to_string(stadium) +
                             "; no trophies move");
    auto* inventory = LocalInventory::Instance();
    if (inventory) {
        prevAcquiredTrophy = currAcquiredTrophy = inventory->GetDataInt(kAcquiredTrophy);
        prevTotalTrophy = currTotalTrophy = inventory->GetDataInt(kTrophy);
    }
    // A draw, or a missing stadium row, matches neither branch and leaves both counts as they
    // were.
    if (row && result == WinLoseDraw::WIN) {
        currAcquiredTrophy += row->Win_Trophy;
        currTotalTrophy += row->Win_Trophy;
    } else if (row && result == WinLoseDraw::LOSE) {
        currAcquiredTrophy -= row->Lose_Trophy;
        currTotalTrophy -= row->Lose_Trophy;
    }
    // Each count stops at zero on its own: 5 trophies less a loss of 8 gives 0, not -3.
    currAcquiredTrophy = std::max(currAcquiredTrophy, 0);
    currTotalTrophy = std::max(currTotalTrophy, 0);
    if (inventory) {
        // Trophies are only ever given as free amounts.
        inventory->SetLocalData_GOOD(kAcquiredTrophy, currAcquiredTrophy, true);
        inventory->SetLocalData_GOOD(kTrophy, currTotalTrophy, true);
        inventory->SaveInventory(true);
    }
    // Runs after the save, so the hook finds the new counts already in the inventory.
    if (MatchHooks::rankingScore) MatchHooks::rankingScore();

    int reward = row ? row->Reward : 0;
    if (PlayerPrefManager::GetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS)) {
        reward *= 2;
        // The doubling is used up by this one result; left set, it would double the next match's
        // reward too.
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, false);
    }
    // Without a stadium row the list still holds a coin entry, with count 0, so rewards is present
    // but worth nothing.
    rewards = std::vector<ExchangeResult>{ExchangeResult(GameConstant::coinAssetCode, reward)};
}

int GameFinishResult::GetAPRewardCnt() const {
    if (!rewards) return 0;
    for (const auto& reward : *rewards)
        if (reward.assetCode == GameConstant::coinAssetCode) return reward.cnt;
    return 0;
}
