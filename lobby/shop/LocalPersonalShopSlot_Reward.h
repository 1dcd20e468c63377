/*
 * Declares the reward tile, which keeps its progress in the inventory under two saved keys instead
 * of in its own fields, so a new tile picks up where the last one stopped once Init has run.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Sprite;
}
class LocalData_TICKET;
class LocalMetaData_PERSONALSHOP;
class TibLabelParser;
class TibSwitch;

// The personal shop's free reward: claimed once (status 0 -> 1), then once more after a watched ad
// (1 -> 2 -> 3).
class LocalPersonalShopSlot_Reward : public engine::Component {
public:
    static constexpr const char* kTemplate = "LocalPersonalShopSlot_Reward";
    // The ticket that counts the steps; the panel's daily reset and its redraw after an ad both
    // restore it.
    static constexpr const char* kStatusKey = "PersonalRewardSlotStatus";
    // An empty text here makes the panel draw a new reward at its next build.
    static constexpr const char* kItemKey = "PersonalRewardSlotItemId";

    void Init(const std::string& itemId, std::function<void()> buyCallback);
    void SetItemInfo(const std::string& itemId);
    void RewardedStatusUpdate();
    void OnClickSlot();
    void GetRequest();
    void OnClickReward();
    void ResetSlot(bool completed);
    void ChangeItem(const std::string& itemId);
    int Status() const;

    engine::Ref<TibLabelParser> _NameLabel;
    engine::Ref<gui::Sprite> _ItemSprite;
    engine::Ref<TibSwitch> _ItemRewarded;
    engine::Ref<engine::GameObject> _PackShadow;

private:
    std::function<void()> _BuyCallback;
    std::shared_ptr<const LocalMetaData_PERSONALSHOP> _ItemMeta;
    // Borrowed from the inventory and not freed here; null before Init or without an inventory.
    LocalData_TICKET* _NowStatusTicket = nullptr;
};
