#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Grid;
class Label;
}  // namespace gui
class FreeRewardSlot;

// The six free rewards, one rewarded ad each, taken in table order; they come back at 12:00 and
// at midnight. Shows the countdown to the next return, redrawn every second while open.
class PopupFreeReward : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupFreeReward";
    static constexpr const char* kIndexKey = "FreeRewardElapsedIndex";

    static PopupFreeReward* Create(std::function<void()> callback, bool isAccumulate = false,
                                   bool hasDimmedLayer = true);
    void SetInfo(std::function<void()> callback);
    void StatusUpdate();
    void GetRewardCallback();
    void OnClickClose() override;

    std::string _RewardSlotObject = "FreeRewardSlot";
    engine::Ref<gui::Grid> _RewardSlotGrid;
    engine::Ref<gui::Label> _TimerLabel;
    std::vector<engine::Ref<FreeRewardSlot>> _RewardSlots;
    const int _RewardCount = 6;
    int _NowGotItemIndex = 0;

private:
    engine::Routine EverySecond();
};
