/*
 * Lists the ad rewards with a countdown and moves on to the next one after a claim. The index
 * stored under kIndexKey is the only record of progress: StatusUpdate reads it afresh and derives
 * the state of the slots from it. That happens when the popup is filled, after a claim, and
 * whenever the local-time manager's list fires. SetInfo joins that list; closing or destroying the
 * popup leaves it.
 */
#include "lobby/rewards/PopupFreeReward.h"

#include "core/LocalTimeManager.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "lobby/rewards/FreeRewardSlot.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/ShopClock.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

PopupFreeReward* PopupFreeReward::Create(std::function<void()> callback, bool isAccumulate,
                                         bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupFreeReward* made = nullptr;
    // The lambda captures locals by reference, so it has to run before CreatePopup returns. The
    // result stays null when the created object lacks the component.
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupFreeReward>();
        if (made) made->SetInfo(std::move(callback));
    });
    return made;
}

void PopupFreeReward::SetInfo(std::function<void()>) {
    _RewardSlots.clear();
    auto* grid = _RewardSlotGrid.get();
    engine::Ref<PopupFreeReward> self(this);
    for (int index = 0; index < _RewardCount && grid; ++index) {
        auto row = LocalMetaDataManager::GetFreeReward(index);
        if (!row) {
            engine::Log::Error("free rewards: no row " + std::to_string(index));
            continue;
        }
        auto* go = engine::Resources::Instantiate(_RewardSlotObject, grid->gameObject());
        auto* slot = go ? go->GetComponent<FreeRewardSlot>() : nullptr;
        if (!slot) continue;
        // NONE is just a starting value; the StatusUpdate call after the loop sets the real state.
        slot->Init(row->AssetCode, row->ItemType, row->Count, FreeRewardSlot::NONE, index, [self] {
            if (auto* p = self.get()) p->GetRewardCallback();
        });
        _RewardSlots.emplace_back(slot);
    }
    if (grid) grid->Reposition();
    StatusUpdate();
    // Drops an earlier registration first, so filling the popup twice doesn't leave two listeners.
    StopListening();
    if (auto* time = LocalTimeManager::Instance()) {
        _statusListener = time->_FreeRewardStatusUpdate.Add([self] {
            if (auto* p = self.get()) p->StatusUpdate();
        });
    }
}

void PopupFreeReward::StopListening() {
    if (_statusListener == 0) return;
    if (auto* time = LocalTimeManager::Instance()) time->_FreeRewardStatusUpdate.Remove(_statusListener);
    // Cleared so that a repeated call does nothing, as when OnDestroy follows OnClickClose.
    _statusListener = 0;
}

void PopupFreeReward::OnDestroy() {
    StopListening();
}

void PopupFreeReward::StatusUpdate() {
    auto* inventory = LocalInventory::Instance();
    _NowGotItemIndex = inventory ? inventory->GetDataInt(kIndexKey) : 0;
    SetText(_TimerLabel, shopclock::HoursMinutes(shopclock::FreeRewardLessTime()));
    for (size_t i = 0; i < _RewardSlots.size(); ++i) {
        auto* slot = _RewardSlots[i].get();
        if (!slot) continue;
        const int index = static_cast<int>(i);
        // With a stored index of 2, slots 0 and 1 are COLLECTED, 2 is COLLECT and the rest are
        // NONE. At 6 all of them are COLLECTED.
        slot->BtnStatusUpdate(index < _NowGotItemIndex    ? FreeRewardSlot::COLLECTED
                              : index == _NowGotItemIndex ? FreeRewardSlot::COLLECT
                                                          : FreeRewardSlot::NONE);
    }
}

void PopupFreeReward::GetRewardCallback() {
    // The index must go up before the redraw, which reads it back from the inventory; the other
    // way round the claimed slot would still show COLLECT.
    if (auto* inventory = LocalInventory::Instance()) inventory->AddLocalData_GOOD(kIndexKey, 1, true, true);
    StatusUpdate();
}

void PopupFreeReward::OnClickClose() {
    StopListening();
    UIPopup::OnClickClose();
}
