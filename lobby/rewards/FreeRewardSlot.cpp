/*
 * Shows one reward that is paid for by watching an ad, and pays it out when the ad completes. Init
 * stores the reward and its callback, ShowRewardAd starts the ad, and the ad's completion comes
 * back through GetReward, which adds the reward, runs the callback and saves. The index stored
 * under PopupFreeReward::kIndexKey decides which slot is due; _AdShown lets a slot still pay if
 * that index changes while its ad runs.
 */
#include "lobby/rewards/FreeRewardSlot.h"

#include <utility>

#include "core/Advertisements.h"
#include "core/DataParser.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/rewards/PopupFreeReward.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/ShopRewardEffect.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

namespace {
std::string Localised(const std::string& id) {
    auto* parser = DataParser::Instance();
    return parser ? parser->GetStringById(id) : id;
}
}  // namespace

void FreeRewardSlot::Init(const std::string& itemid, const std::string& itemType, int itemCount, int status,
                          int index, std::function<void()> GetRewardCallback) {
    _ItemId = itemid;
    _ItemType = itemType;
    _ItemCount = itemCount;
    _Index = index;
    BtnStatusUpdate(status);
    _GetRewardCallback = std::move(GetRewardCallback);
    auto* sprite = _ItemSprite.get();
    if (_ItemType == "GOOD") {
        // The picture depends on the amount, and the limit itself still gets the smaller one: 75
        // coins show AP_1, 76 show AP_2.
        if (sprite && _ItemId == GameConstant::coinAssetCode) {
            SetShopSprite(sprite, _ItemCount > 75 ? "AP_2" : "AP_1");
            sprite->MakePixelPerfect();
        } else if (sprite && _ItemId == GameConstant::gemAssetCode) {
            SetShopSprite(sprite, _ItemCount > 7 ? "icon_cashReward_2" : "icon_cashReward_1");
            sprite->SetDimensions(109, 70);
        }
        SetText(_ItemName, std::to_string(_ItemCount) + " " + Localised(_ItemId));
    } else if (_ItemType == "PACK") {
        if (auto pack = LocalMetaDataManager::GetPack(_ItemId); pack && sprite)
            SetShopSprite(sprite, pack->ImageName);
        if (sprite) sprite->SetDimensions(77, 94);
        SetText(_ItemName, Localised(_ItemId));
    }
}

// The status is the index into kCases, so the names must stay in the order of Status. A value
// outside the range leaves the switch as it is.
void FreeRewardSlot::BtnStatusUpdate(int status) {
    static const char* kCases[] = {"none", "collect", "collected"};
    if (status >= NONE && status <= COLLECTED) SetCase(_BtnSwitch, kCases[status]);
}

void FreeRewardSlot::ShowRewardAd() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SHOW_POPUP);
    auto* inventory = LocalInventory::Instance();
    // Set before ShowAd, so the completion finds it even if it is called at once.
    _AdShown = inventory && inventory->GetDataInt(PopupFreeReward::kIndexKey) == _Index &&
               Advertisements::IsRewardedVideoReady();
    // The completion can come after the slot is gone. Then only the playing flag is cleared, and
    // nothing is paid.
    engine::Ref<FreeRewardSlot> self(this);
    Advertisements::ShowAd(
        [self](bool completed) {
            if (auto* s = self.get())
                s->GetReward(completed);
            else if (auto* data = GlobalData::Instance())
                data->IsNowPlayingAd = false;
        },
        "", true);
}

void FreeRewardSlot::GetReward(bool check) {
    if (auto* data = GlobalData::Instance()) data->IsNowPlayingAd = false;
    // Read and cleared in one step, ahead of the early returns, so an ad that was broken off
    // leaves no claim behind for a later completion.
    const bool adShown = std::exchange(_AdShown, false);
    if (!check) return;
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    // Only the next reward is taken, once: the stored index says which one it is. An ad started
    // for it before a 12:00 or midnight restart still pays it, once, and leaves the fresh rewards
    // of the new half-day as they are.
    const bool next = inventory->GetDataInt(PopupFreeReward::kIndexKey) == _Index;
    if (!next && !adShown) return;
    FirebaseMng::FirebaseLog("ad_daily_reward", "index", std::to_string(_Index + 1));
    // The reward and the index that counts it go into the same save: neither is kept without the
    // other, and leaving the lobby before the reward's effect ends loses nothing.
    if (_ItemType == "GOOD" &&
        (_ItemId == GameConstant::coinAssetCode || _ItemId == GameConstant::gemAssetCode)) {
        inventory->AddLocalData_GOOD(_ItemId, _ItemCount, true, false);
        auto* from = _BtnSwitch.get();
        ShopRewardEffect::Play(_ItemId, _ItemCount, from ? from->gameObject() : gameObject());
    }
    auto callback = _GetRewardCallback;
    // Only the due slot moves the index on. If slot 3 started its ad and the index went back to 0
    // meanwhile, the reward is paid but the callback is skipped, so the index stays 0.
    if (callback && next) callback();
    if (_ItemType == "PACK")
        inventory->GetPack(
            _ItemId, [] {}, true);
    inventory->SaveInventory(true);
}
