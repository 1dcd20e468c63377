/*
 * Draws what the normal and personal stadium slots share and runs their two offers: unlocking for
 * trophies and doubling the coin reward for a watched ad. Fill stores the values it draws, and the
 * click handlers later work from those fields. The doubled state is one saved flag shared by the
 * slots, so after a change the slot has `_stadiumSelect` redraw the whole carousel. Ad and popup
 * callbacks hold the slot through a Ref and check it, since it may be gone when they run.
 */
#include "lobby/stadium/StadiumSlotBase.h"

#include <algorithm>

#include "core/Advertisements.h"
#include "core/DataParser.h"
#include "core/FacebookLog.h"
#include "core/FacebookMng.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "engine/gui/Label.h"
#include "engine/gui/Texture.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/stadium/StadiumSelect.h"
#include "ui/PopupCommonAlert.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSwitch.h"

namespace {

void Sound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

void Write(const engine::Ref<gui::Label>& ref, const std::string& text) {
    auto* label = ref.get();
    if (!label) return;
    label->SetText(text);
    // A shadow copy under the label follows it.
    if (auto* shadow = label->gameObject()->GetComponentInChildren<TibShadowLabel>(true)) shadow->Sync();
}

bool DoubleRewardSet() {
    return PlayerPrefManager::GetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS);
}

}  // namespace

// Texture names count from 1, and the clamp keeps them within the five grounds: index 0 gives
// ground_01, and both 4 and 5 give ground_05.
std::string StadiumSlotBase::GroundTexture(int index) {
    return "textures/ground_0" + std::to_string(std::clamp(index, 0, 4) + 1);
}

// `_reward` has to be stored before CheckRewardLabel, which reads the field and not the argument.
// `loseTrophy` is expected as a positive amount, since the minus is put in front here: 20 reads
// "-20".
void StadiumSlotBase::Fill(StadiumStatus status, int trophyPrice, int cost, int reward, int winTrophy,
                           int loseTrophy) {
    if (auto* buy = _BuyStatusSwitch.get()) buy->SetCase(StadiumStatusCase(status));
    SetInfo_RewardDoubleBtn();
    _trophyPrice = trophyPrice;
    _cost = cost;
    _reward = reward;
    _winTrophy = winTrophy;
    _loseTrophy = loseTrophy;
    if (auto* anim = _rewardAnim.get()) anim->SetEnabled(false);
    Write(_lbCost, std::to_string(cost));
    IsActive = status == StadiumStatus::Useable;
    CheckRewardLabel();
    for (const auto& label : _TrophyPriceLabels) Write(label, TibUtil::ConvertComma(trophyPrice));
    Write(_lbWinTrophy, "+" + std::to_string(winTrophy));
    Write(_lbLoseTrophy, "-" + std::to_string(loseTrophy));
}

// The saved flag outranks the ad state: "collected" once the reward is doubled, otherwise
// "collect" or "lock" depending on whether an ad can be shown.
void StadiumSlotBase::SetInfo_RewardDoubleBtn() {
    auto* button = _RewardDoubleBtnSwitch.get();
    if (DoubleRewardSet()) {
        if (button) button->SetCase("collected");
        if (auto* label = _RewardDoubleCheckLabel.get())
            if (auto* table = DataParser::Instance()) label->SetText(table->GetStringById("Match_Popup_001"));
        return;
    }
    if (button) button->SetCase(Advertisements::CanShowAds() ? "collect" : "lock");
}

// `_reward` itself stays undoubled, so the label can be redrawn any number of times: 250 reads
// 250, or 500 with the flag set.
void StadiumSlotBase::CheckRewardLabel() {
    Write(_lbReward, std::to_string(DoubleRewardSet() ? _reward * 2 : _reward));
}

// Unlocks the stadium for `_trophyPrice` trophies; holding exactly the price is enough. The checks
// come first, so a short balance or a used ticket leaves the inventory as it was.
void StadiumSlotBase::OnClickBuyStadium() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory) return;
    if (inventory->GetDataInt("Trophy") < _trophyPrice) {
        PopupCommonAlert::Create("Collection_Popup_001");
        return;
    }
    const int index = TicketIndex();
    auto* ticket = inventory->GetDataAs<LocalData_TICKET>(TicketKey(index));
    // Spending on an open stadium would take trophies for nothing: the price is paid only by the
    // unlock itself.
    if (!ticket || !ticket->UseableTicket()) return;
    FirebaseMng::FirebaseLog("collection_stadium_get", "index", std::to_string(index));
    // The personal slot (index 5) has no unlock event of its own.
    if (index >= 1 && index <= 4) {
        // The event list starts at stadium 1: index 1 takes entry 0 and index 4 takes entry 3.
        FacebookMng::FacebookLog(FacebookLog::Content_Unlocked_Stadium[index - 1]);
        LogExtension::Log(index, "index");
    }
    OnUnlocked();
    ticket->UseTicket();
    if (auto* trophy = inventory->GetDataAs<LocalData_GOOD>("Trophy")) trophy->UseData(_trophyPrice);
    // Has to follow the ticket and trophy changes, because it saves the inventory and redraws the
    // slots from the tickets, which can turn the next stadium Buyable. False leaves the carousel
    // where the player scrolled it.
    if (auto* select = _stadiumSelect.get()) select->SetInfo(false);
}

void StadiumSlotBase::OnClickCollectRewardDouble() {
    Sound(SoundPlayer::SOUND::SHOW_POPUP);
    engine::Ref<StadiumSlotBase> self(this);
    Advertisements::ShowAd([self](bool showed) {
        if (auto* slot = self.get()) {
            slot->CompleteShowAd(showed);
        } else if (auto* global = GlobalData::Instance()) {
            // CompleteShowAd normally clears this flag; with the slot gone it cannot run, and the
            // game would go on believing that an ad is playing.
            global->IsNowPlayingAd = false;
        }
    });
}

void StadiumSlotBase::CompleteShowAd(bool showed) {
    if (auto* global = GlobalData::Instance()) global->IsNowPlayingAd = false;
    if (!showed) return;
    FirebaseMng::FirebaseLog("ad_coin_2x", "ad_coin_2x", "ad_coin_2x");
    // Set before the animation, whose button redraw reads this flag to pick "collected".
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::CHECK_REWARD_DOUBLE_ADS, true);
    RewardDoubleAnimation();
}

// The buttons change at once, while this slot's label counts up as the tokens land; the reward
// labels of the carousel are redrawn when the flight ends.
void StadiumSlotBase::RewardDoubleAnimation() {
    if (auto* select = _stadiumSelect.get()) select->RewardDoubleAnimation();
    constexpr int kTokens = 5;
    RewardFlyIn::Flight flight;
    flight.kind = RewardFlyIn::Kind::COIN;
    flight.from = _goRewardDoubleBtn.get();
    flight.to = _lbReward.get() ? _lbReward->gameObject() : nullptr;
    flight.count = kTokens;
    flight.minSpreadRange = 70;
    flight.maxSpreadRange = 100;
    flight.minSpreadTime = 0.5f;
    flight.maxSpreadTime = 0.6f;
    // The counter lives with the flight: the slot may be gone before the last token lands.
    auto counter = std::make_shared<int>(_reward);
    // Whole-number division: a reward of 250 counts 300, 350 and on to 500. With 252 the share is
    // still 50, so the fifth token shows 502 and the redraw in onFinish writes the exact 504.
    const int share = _reward / kTokens;
    engine::Ref<gui::Label> label = _lbReward;
    flight.onFinishEach = [counter, share, label] {
        LogExtension::Log(*counter, "cnt");
        *counter += share;
        Write(label, std::to_string(*counter));
        Sound(SoundPlayer::SOUND::HOMEPLATE_NEW);
    };
    engine::Ref<StadiumSelect> select = _stadiumSelect;
    flight.onFinish = [select] {
        if (auto* s = select.get()) s->RewardDoubleLabelAnimation();
    };
    RewardFlyIn::Start(std::move(flight));
}

// The button is redrawn from the alert's callback, as an ad may have become available since it was
// drawn locked.
void StadiumSlotBase::OnClickLockRewardDoubleBtn() {
    engine::Ref<StadiumSlotBase> self(this);
    PopupCommonAlert::Create("UIShop_Ad_001", [self] {
        if (auto* slot = self.get()) slot->SetInfo_RewardDoubleBtn();
    });
}
