/*
 * Shows the homeplates held against the number needed and trades a full set for a pack. The
 * inventory has the real count; currentNum is a copy that SetSlot() reloads and IncreaseHomeplate
 * raises in step with the inventory. A claim checks the inventory rather than the copy, and ends
 * in ProcessInventory, which saves and redraws.
 */
#include "lobby/rewards/HomeplateRewardSlot.h"

#include <string>

#include "core/SoundPlayer.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

namespace {
constexpr const char* kHomeplate = "HOMEPLATE";
}

int HomeplateRewardSlot::GetHomplateNumInInventoryAsset() {
    auto* inventory = LocalInventory::Instance();
    return inventory ? inventory->GetDataInt(kHomeplate) : 0;
}

void HomeplateRewardSlot::SetInfo() {
    SetSlot();
}

void HomeplateRewardSlot::SetSlot() {
    currentNum = GetHomplateNumInInventoryAsset();
    SetSlot(currentNum);
}

void HomeplateRewardSlot::SetSlot(int n) {
    const int need = needHomeplateCount;
    // With 10 needed, 3 held shows "3/10" and a fill of 0.3. From 10 on the gauge is open and
    // full, and 12 held still reads "10/10", so a surplus isn't shown.
    if (n < need) {
        SetCase(_switchStatus, "progress");
        SetText(_lbNumProgress, std::to_string(n) + "/" + std::to_string(need));
        SetFill(_sprGuageProgress, static_cast<float>(n) / static_cast<float>(need));
    } else {
        SetCase(_switchStatus, "open");
        SetText(_lbNumOpen, std::to_string(need) + "/" + std::to_string(need));
        SetFill(_sprGuageOpen, 1.0f);
    }
}

void HomeplateRewardSlot::IncreaseHomeplate() {
    ++currentNum;
    if (auto* inventory = LocalInventory::Instance()) inventory->AddLocalData_GOOD(kHomeplate, 1, true, true);
    // The step from 9 to 10 must still be drawn, as it switches the gauge to open; past that the
    // picture no longer changes.
    if (currentNum <= needHomeplateCount) SetSlot(currentNum);
}

void HomeplateRewardSlot::OnClickRecvReward() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory || GetHomplateNumInInventoryAsset() < needHomeplateCount) return;
    // The pack is looked up before the homeplates are spent, so a missing pack costs nothing.
    if (!LocalMetaDataManager::GetPack(kPack)) {
        engine::Log::Error(std::string("homeplate reward: no pack ") + kPack + "; nothing spent");
        return;
    }
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SHOW_POPUP);
    inventory->UseLocalData_GOOD(kHomeplate, needHomeplateCount);
    inventory->GetPack(kPack, LocalInventory::ResultsCallback{}, false);
    ProcessInventory();
}

void HomeplateRewardSlot::ProcessInventory() {
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    // Reloads the count, so what is left after spending shows at once: 13 held becomes "3/10".
    SetSlot();
}
