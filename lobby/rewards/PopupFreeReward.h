#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Grid;
class Label;
}  // namespace gui
class FreeRewardSlot;

// The six free rewards, one rewarded ad each, taken in table order; they come back at 12:00 and
// at midnight. Shows the countdown to the next return, redrawn on the local-time manager's second while open.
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
    void OnDestroy() override;

    std::string _RewardSlotObject = "FreeRewardSlot";
    engine::Ref<gui::Grid> _RewardSlotGrid;
    engine::Ref<gui::Label> _TimerLabel;
    std::vector<engine::Ref<FreeRewardSlot>> _RewardSlots;
    const int _RewardCount = 6;
    int _NowGotItemIndex = 0;

private:
    void StopListening();
    // The id of this popup's redraw on the local-time manager's one-second list; 0 when not listening.
    int _statusListener = 0;
};
