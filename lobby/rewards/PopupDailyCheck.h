#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Grid;
class Label;
}  // namespace gui
class DailyCheckSlot;

// The 21-day attendance reward: the current page of seven days, one of them claimable. Opens only
// while a day is claimable and fewer than 21 are claimed.
class PopupDailyCheck : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupDailyCheck";
    static constexpr int kDays = 21;
    static constexpr int kDaysPerPage = 7;

    // Null (and nothing opened) when no day is claimable.
    static PopupDailyCheck* Create(bool isAccumulate = true, bool hasDimmedLayer = true);
    static bool IsClaimable();

    void SetInfo();
    void OnClickGetReward();
    void GetRewardCallback();

    std::string _RewardSlotObject = "DailyCheckSlot";
    engine::Ref<gui::Grid> _RewardSlotGrid;
    engine::Ref<engine::GameObject> _Banner;
    std::vector<engine::Ref<DailyCheckSlot>> _RewardSlots;
    engine::Ref<engine::GameObject> _CompleteCountObject;
    engine::Ref<gui::Label> _DayLabel;
    engine::Ref<gui::Label> _ElapsedDayLabel;

private:
    bool _claimed = false;
};
