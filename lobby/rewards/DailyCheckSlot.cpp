/*
 * Shows one day's reward in the daily check and grants it when claimed. Init stores the reward and
 * draws it by type: GOOD, PACK or EMOTICON. A tap goes through OnClickGetDaily to GetReward, which
 * checks that the day can be claimed, marks it checked, runs the owner's callback, grants by the
 * same type and saves. The button switch's case doubles as the slot's claim state, so Init or
 * BtnStatusUpdate must set it before a claim.
 */
#include "lobby/rewards/DailyCheckSlot.h"

#include "core/DataParser.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/rewards/PopupDailyCheck.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/ShopRewardEffect.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

void DailyCheckSlot::Init(const std::string& itemid, const std::string& itemType, int itemCount, int status,
                          int index, std::function<void()> GetRewardCallback) {
    _ItemId = itemid;
    _ItemType = itemType;
    _ItemCount = itemCount;
    _Index = index;
    BtnStatusUpdate(status);
    auto* parser = DataParser::Instance();
    const std::string format = parser ? parser->GetStringById("DailyCheck_004") : "DailyCheck_004";
    // The index counts from 0 and the text from 1, so index 0 is written as day 1.
    SetText(_ItemName, engine::Format(format, index + 1));
    _GetRewardCallback = std::move(GetRewardCallback);
    auto* sprite = _ItemSprite.get();
    if (_ItemType == "GOOD") {
        if (sprite && _ItemId == GameConstant::coinAssetCode) {
            SetShopSprite(sprite, "AP_1");
            sprite->MakePixelPerfect();
        } else if (sprite && _ItemId == GameConstant::gemAssetCode) {
            SetShopSprite(sprite, "icon_cashReward_1");
            sprite->SetDimensions(71, 50);
        }
        if (sprite) sprite->transform().SetLocalPosition({0, -2, 0});
        SetText(_ItemCountLabel, "+" + std::to_string(_ItemCount));
    } else if (_ItemType == "PACK") {
        auto pack = LocalMetaDataManager::GetPack(_ItemId);
        if (sprite) {
            // When the pack is not found the sprite keeps its present picture, but is still placed
            // and sized like a pack.
            if (pack) SetShopSprite(sprite, pack->ImageName);
            sprite->transform().SetLocalPosition({0, -14, 0});
            sprite->SetDimensions(70, 85);
        }
        SetText(_ItemCountLabel, "");
    } else if (_ItemType == "EMOTICON") {
        // The emoticon has a sprite object of its own, shown in place of the common one.
        SetShown(_ItemSprite, false);
        SetShown(_EmoticonItemSprite, true);
        SetText(_ItemCountLabel, "");
    }
}

void DailyCheckSlot::BtnStatusUpdate(int status) {
    static const char* kCases[] = {"yet", "checkable", "checked"};
    // The case names stand in the order of the status values, which index this array; a status
    // outside YET to CHECKED leaves the switch as it is.
    if (status >= YET && status <= CHECKED) SetCase(_BtnSwitch, kCases[status]);
}

void DailyCheckSlot::OnClickGetDaily() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SHOW_POPUP);
    GetReward();
}

void DailyCheckSlot::GetReward() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    // Only the day to claim now grants, and only while a claim is open: a second tap, or a tap on
    // another day, cannot claim twice.
    auto* sw = _BtnSwitch.get();
    // Both tests must pass: this slot's case is "checkable" and the popup reports an open claim.
    // With no switch assigned, the popup's answer alone decides.
    if ((sw && sw->GetCase() != "checkable") || !PopupDailyCheck::IsClaimable()) {
        engine::Log::Warning("daily check: day " + std::to_string(_Index + 1) + " is not claimable");
        return;
    }
    // Marked before the callback and the grant, so another call to GetReward finds "checked" and
    // stops at the test above.
    BtnStatusUpdate(CHECKED);
    engine::Log::Info("GetType : " + _ItemType);
    if (_GetRewardCallback) _GetRewardCallback();
    if (_ItemType == "GOOD") {
        // Granted with the claim, in its save, so leaving the lobby during the reward's effect
        // cannot lose it.
        if (_ItemId == GameConstant::coinAssetCode || _ItemId == GameConstant::gemAssetCode) {
            // Only the coin and gem codes are granted; any other GOOD id adds nothing and plays no
            // effect.
            inventory->AddLocalData_GOOD(_ItemId, _ItemCount, true, false);
            auto* from = _BtnSwitch.get();
            // The effect starts from the button when there is a switch, otherwise from the slot
            // itself.
            ShopRewardEffect::Play(_ItemId, _ItemCount, from ? from->gameObject() : gameObject());
        }
    } else if (_ItemType == "PACK") {
        engine::Log::Info("PackName : " + _ItemId);
        // An empty callback is passed, so this slot does nothing with the pack's results.
        inventory->GetPack(_ItemId, LocalInventory::ResultsCallback{}, false);
    } else if (_ItemType == "EMOTICON") {
        engine::Log::Info("getEmoticon");
        // The key is the one EmoticonInventoryManager::IsOwned reads for set 1. It is fixed, so
        // _ItemId does not choose the set.
        if (auto* owner = inventory->GetDataAs<LocalData_GOOD>("EmoticonOwner_1")) owner->SetData(1, true);
    }
    // Comes after the callback and the grant, so one save holds the claim and its reward together.
    inventory->SaveInventory(true);
}
