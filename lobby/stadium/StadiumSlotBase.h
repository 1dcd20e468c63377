#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "lobby/stadium/StadiumStatus.h"

namespace gui {
class Label;
class Texture;
}  // namespace gui
class StadiumSelect;
class TibSwitch;

// What the normal and the personal stadium slots share: the buy state, the price, cost, reward and
// trophy labels, the unlock with trophies and the ad that doubles the next match's coin reward.
class StadiumSlotBase : public engine::Component {
public:
    engine::Ref<StadiumSelect> _stadiumSelect;
    engine::Ref<gui::Texture> _textureStadium;
    std::vector<engine::Ref<gui::Label>> _TrophyPriceLabels;
    // The reward's animation; switched off on each fill.
    engine::Ref<engine::Component> _rewardAnim;
    // "collect", "lock", "collected".
    engine::Ref<TibSwitch> _RewardDoubleBtnSwitch;
    engine::Ref<gui::Label> _RewardDoubleCheckLabel;
    engine::Ref<gui::Label> _lbCost, _lbReward, _lbWinTrophy, _lbLoseTrophy;
    // "Useable", "Buyable", "Buydisable".
    engine::Ref<TibSwitch> _BuyStatusSwitch;
    // Where the doubling's coins start.
    engine::Ref<engine::GameObject> _goRewardDoubleBtn;

    int _cost = 0, _reward = 0, _trophyPrice = 0, _winTrophy = 0, _loseTrophy = 0;
    bool IsActive = false;

    // The saved ticket's stadium index: 0..4, 5 for the personal stadium.
    virtual int TicketIndex() const = 0;

    void SetInfo_RewardDoubleBtn();
    void CheckRewardLabel();
    void OnClickBuyStadium();
    void OnClickCollectRewardDouble();
    void OnClickLockRewardDoubleBtn();

    // The packaged ground picture of ground `index` (0..4).
    static std::string GroundTexture(int index);
    static std::string TicketKey(int index) { return "STADIUM_" + std::to_string(index) + "_TICKET_NEW"; }

protected:
    // The labels and state every fill sets.
    void Fill(StadiumStatus status, int trophyPrice, int cost, int reward, int winTrophy, int loseTrophy);
    // Extra reports of a first unlock.
    virtual void OnUnlocked() {}
    void CompleteShowAd(bool showed);
    void RewardDoubleAnimation();
};
