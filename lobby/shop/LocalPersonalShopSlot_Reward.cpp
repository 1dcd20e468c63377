/*
 * Runs the free reward as a small state machine whose state is the count of one saved ticket: 0
 * open, 1 claimed, 2 open again after an ad, 3 done. OnClickSlot makes the steps from 0 and from 2
 * and grants the item through GetRequest; ResetSlot makes the step from 1 when an ad completes. A
 * grant ends in the panel's callback, which rebuilds the grid and replaces this slot.
 */
#include "lobby/shop/LocalPersonalShopSlot_Reward.h"

#include "core/Advertisements.h"
#include "core/DataParser.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/Sprite.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "lobby/shop/ShopRewardEffect.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

void LocalPersonalShopSlot_Reward::Init(const std::string& itemId, std::function<void()> buyCallback) {
    auto* inventory = LocalInventory::Instance();
    // Fetched before RewardedStatusUpdate, which reads the ticket through Status.
    _NowStatusTicket = inventory ? inventory->GetDataAs<LocalData_TICKET>(kStatusKey) : nullptr;
    SetItemInfo(itemId);
    _BuyCallback = std::move(buyCallback);
    RewardedStatusUpdate();
}

// No ticket reads as 0 and looks open, which is why OnClickSlot tests the pointer as well before
// it lets a claim through.
int LocalPersonalShopSlot_Reward::Status() const {
    return _NowStatusTicket ? _NowStatusTicket->nowTicketCount : 0;
}

void LocalPersonalShopSlot_Reward::SetItemInfo(const std::string& itemId) {
    _ItemMeta = LocalMetaDataManager::GetPersonalShop(itemId);
    SetId(_NameLabel, itemId);
    if (_ItemMeta) SetShopSprite(_ItemSprite, _ItemMeta->ImageName);
    // The pack look is the starting point; a GOOD item takes the shadow away again below.
    SetShown(_PackShadow, true);
    if (_ItemMeta && _ItemMeta->ItemType == "GOOD") {
        SetShown(_PackShadow, false);
        auto* parser = DataParser::Instance();
        // Overwrites the name set by SetId, because the amount belongs in the same label: a count
        // of 500 and the name Coins read as "500 Coins".
        if (auto* lp = _NameLabel.get(); lp && lp->GetLabel())
            lp->GetLabel()->SetText(std::to_string(_ItemMeta->Count) + " " +
                                    (parser ? parser->GetStringById(itemId) : itemId));
    }
    // Stores the id again so that an item set through ChangeItem survives the next rebuild; from
    // Init this rewrites the same value.
    auto* inventory = LocalInventory::Instance();
    if (auto* text = inventory ? inventory->GetDataAs<LocalData_TEXT>(kItemKey) : nullptr)
        text->EditValue(itemId);
}

void LocalPersonalShopSlot_Reward::RewardedStatusUpdate() {
    switch (Status()) {
        case 0:
            LocalPersonalShop::ShowShopBadge(true);
            SetCase(_ItemRewarded, "open");
            break;
        case 1:
            LocalPersonalShop::ShowShopBadge(false);
            SetCase(_ItemRewarded, "finish");
            break;
        // The badge is left untouched, so a second claim earned by an ad does not light it.
        case 2:
            SetCase(_ItemRewarded, "open");
            break;
        // Both claims taken: shown as taken, with no further offer.
        default:
            SetCase(_ItemRewarded, "done");
            break;
    }
}

void LocalPersonalShopSlot_Reward::OnClickSlot() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    // Read before the ticket is used, since the count changes with it. Taps in states 1 and 3
    // grant nothing and only refresh the look.
    const int status = Status();
    if (_NowStatusTicket && (status == 0 || status == 2)) {
        if (status == 0)
            FirebaseMng::FirebaseLog("ad_your_shop_get_01", "ad_your_shop_get_01", "ad_your_shop_get_01");
        // Used before the grant, so the save in GetRequest's GOOD branch stores the new status
        // together with the reward.
        _NowStatusTicket->UseTicket();
        GetRequest();
        return;  // the panel rebuilt: this reward object is on its way out
    }
    RewardedStatusUpdate();
}

void LocalPersonalShopSlot_Reward::GetRequest() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory || !_ItemMeta) return;
    const std::string code = _ItemMeta->AssetCode;
    if (_ItemMeta->ItemType == "GOOD") {
        // Granted with the claim's status, in one save, so the reward's effect cannot lose it.
        if (code == GameConstant::coinAssetCode || code == GameConstant::gemAssetCode) {
            inventory->AddLocalData_GOOD(code, _ItemMeta->Count, true, false);
            // The effect needs its source object, so it is started before the callback below
            // clears the grid. The slot itself stands in when there is no sprite.
            auto* from = _ItemSprite.get();
            ShopRewardEffect::Play(code, _ItemMeta->Count, from ? from->gameObject() : gameObject());
        }
        inventory->SaveInventory(true);
    } else if (_ItemMeta->ItemType == "PACK") {
        inventory->PackOpen(
            code, {}, [] {}, true);
    }
    // A copy is called because the rebuild removes this slot, and with it the member that holds
    // the function.
    auto callback = _BuyCallback;
    if (callback) callback();
}

void LocalPersonalShopSlot_Reward::OnClickReward() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    // A rebuild during the ad replaces this slot; the Ref then comes back null and only the
    // playing flag is cleared.
    engine::Ref<LocalPersonalShopSlot_Reward> self(this);
    Advertisements::ShowAd(
        [self](bool completed) {
            if (auto* s = self.get())
                s->ResetSlot(completed);
            else if (auto* data = GlobalData::Instance())
                data->IsNowPlayingAd = false;
        },
        "", true);
}

void LocalPersonalShopSlot_Reward::ResetSlot(bool completed) {
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    // Only after the free claim: a late completion cannot move the status past its second claim.
    if (!completed || !_NowStatusTicket || Status() != 1) return;
    FirebaseMng::FirebaseLog("ad_your_shop_get_02", "ad_your_shop_get_02", "ad_your_shop_get_02");
    // Moves the status from 1 to 2. It is saved right away so the earned claim is kept, and the
    // same item stays, so refreshing this tile is enough without a grid rebuild.
    _NowStatusTicket->UseTicket();
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    RewardedStatusUpdate();
}

// The item may change only in state 1, between the free claim and the ad, when nothing is open to
// be claimed.
void LocalPersonalShopSlot_Reward::ChangeItem(const std::string& itemId) {
    if (Status() == 1) SetItemInfo(itemId);
}
