#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Button;
class Grid;
class Label;
}  // namespace gui
class LocalPersonalShopSlot_Reward;

// The personal shop panel of the shop page: from one local 17:00 to the next, two lots of cards
// for coins and one free reward (a second claim after a watched ad); once a day an ad redraws the
// whole offer. Everything it shows lives in saved keys.
class LocalPersonalShop : public engine::Component {
public:
    static constexpr int GENERATE_CARD_SLOT_MAX_COUNT = 2;
    static constexpr int kLots = 5;
    static constexpr int kOwnDeckShare = 30;

    void Init();
    void TimeStatusUpdate();
    void SetRewardButton();
    void SetSlots();
    void SetSlot_RewardSlot();
    void SetSlot_CardSlots();
    static std::string GetRandomRewardSlotItemId();
    static std::array<std::string, kLots> GetCardSlotItemId();
    void BuyCard();
    void GetRewardSlotItem();
    void OnClickResetCardSlots();
    void ResetPersonalShopSlots(bool completed);
    // The 17:00 reset: a new offer is drawn at the next build.
    static void ResetPersonalShopDaily();

    // Draws in [lo, hi); empty restores the engine's shared sequence.
    static void SetRandom(std::function<int(int lo, int hi)> range);
    static int Range(int lo, int hi);
    // Shows or hides the lobby's shop badge; set by the lobby shell.
    static void SetShopBadge(std::function<void(bool)> badge);
    static void ShowShopBadge(bool shown);

    std::string _ShopSlot = "LocalPersonalShopSlot";
    std::string _ShopSlot_Reward = "LocalPersonalShopSlot_Reward";
    engine::Ref<gui::Grid> _ShopSlotGrid;
    engine::Ref<gui::Label> _TimerLabel;
    engine::Ref<gui::Button> _RewardButtonSwitch;
    engine::Ref<LocalPersonalShopSlot_Reward> _NowRewardSlot;

    void OnDestroy() override;

private:
    // The id of this panel's redraw on the local-time manager's one-second list; 0 when not listening.
    int _statusListener = 0;
};
