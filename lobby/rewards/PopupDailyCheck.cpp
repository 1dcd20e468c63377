/*
 * Opens a page of seven daily rewards and claims the one that is due. Two stored counters drive
 * it, the days claimed and the days elapsed, and a day is due while the first is behind the
 * second. SetInfo builds the slots of the page that holds the next day and gives each a callback
 * leading to GetRewardCallback, which counts the claim. OnClickGetReward closes the popup and
 * passes the click to the slot of the due day.
 */
#include "lobby/rewards/PopupDailyCheck.h"

#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "lobby/rewards/DailyCheckSlot.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

namespace {

constexpr const char* kChecked = "DailyCheck_1_CheckedCount";
constexpr const char* kElapsed = "DailyCheck_1_ElapsedCount";

int Stored(const char* key) {
    auto* inventory = LocalInventory::Instance();
    return inventory ? inventory->GetDataInt(key) : 0;
}

}  // namespace

bool PopupDailyCheck::IsClaimable() {
    const int claimed = Stored(kChecked);
    // With 3 claimed, 3 elapsed gives false and 4 gives true. Once 21 are claimed the result stays
    // false, however many days have elapsed.
    return claimed < kDays && claimed < Stored(kElapsed);
}

PopupDailyCheck* PopupDailyCheck::Create(bool isAccumulate, bool hasDimmedLayer) {
    if (!IsClaimable()) return nullptr;
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupDailyCheck* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupDailyCheck>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupDailyCheck::SetInfo() {
    _RewardSlots.clear();
    auto* grid = _RewardSlotGrid.get();
    auto* complete = _CompleteCountObject.get();
    // Taken out of the grid while the slots are added and put back after the loop, so that it
    // joins the grid after them.
    if (grid && complete) complete->SetParent(grid->gameObject()->Parent(), false);

    const int claimed = Stored(kChecked);
    SetShown(_Banner, claimed < kDaysPerPage);
    // With 9 claimed the remainder is 2, so the labels read "D-5" and "2/7".
    SetText(_DayLabel, "D-" + std::to_string(kDaysPerPage - claimed % kDaysPerPage));
    SetText(_ElapsedDayLabel, std::to_string(claimed % kDaysPerPage) + "/" + std::to_string(kDaysPerPage));
    // The last page stays once every day is claimed.
    const int base = std::min(claimed - claimed % kDaysPerPage, kDays - kDaysPerPage);
    engine::Ref<PopupDailyCheck> self(this);
    for (int index = 0; index < kDaysPerPage && grid; ++index) {
        auto row = LocalMetaDataManager::GetDailyCheck(base + index);
        if (!row) {
            engine::Log::Error("daily check: no row " + std::to_string(base + index));
            continue;
        }
        auto* go = engine::Resources::Instantiate(_RewardSlotObject, grid->gameObject());
        auto* day = go ? go->GetComponent<DailyCheckSlot>() : nullptr;
        if (!day) continue;
        // With 9 claimed the base is 7: indexes 0 and 1 are CHECKED, 2 is CHECKABLE and 3 to 6 are
        // YET. With 21 claimed the base is 14, so all seven are CHECKED.
        const int status = base + index < claimed
                               ? DailyCheckSlot::CHECKED
                               : (index == claimed - base ? DailyCheckSlot::CHECKABLE : DailyCheckSlot::YET);
        day->Init(row->AssetCode, row->ItemType, row->Count, status, index, [self] {
            if (auto* p = self.get()) p->GetRewardCallback();
        });
        _RewardSlots.emplace_back(day);
    }
    if (grid && complete) complete->SetParent(grid->gameObject(), false);
    if (grid) grid->Reposition();
}

void PopupDailyCheck::OnClickGetReward() {
    // A second tap while the popup is closing must not claim again.
    if (_claimed) return;
    _claimed = true;
    UIPopup::OnClickClose();
    const int claimed = Stored(kChecked);
    // With all seven slots built, this is the one SetInfo marked CHECKABLE: 9 claimed picks slot
    // 2.
    const auto at = static_cast<size_t>(claimed % kDaysPerPage);
    if (at < _RewardSlots.size())
        if (auto* day = _RewardSlots[at].get()) day->OnClickGetDaily();
}

void PopupDailyCheck::GetRewardCallback() {
    if (auto* inventory = LocalInventory::Instance()) inventory->AddLocalData_GOOD(kChecked, 1, true, false);
}
