#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class TibSwitch;

// The home page's homeplate gauge: homeplates held against 10; at 10 or more a tap spends 10 and
// opens the homeplate pack. Landing homeplates after a match are added through it one by one.
class HomeplateRewardSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "HomeplateRewardSlot";
    static constexpr const char* kPack = "homeplateReward";

    void SetInfo();
    void SetSlot(int currentNum);
    void SetSlot();
    void Refresh() { SetSlot(); }
    static int GetHomplateNumInInventoryAsset();
    void IncreaseHomeplate();
    void OnClickRecvReward();
    void ProcessInventory();

    engine::Ref<TibSwitch> _switchStatus;
    engine::Ref<gui::Sprite> _sprGuageProgress;
    engine::Ref<gui::Label> _lbNumProgress;
    engine::Ref<gui::Sprite> _sprGuageOpen;
    engine::Ref<gui::Label> _lbNumOpen;
    const int needHomeplateCount = 10;
    int currentNum = 0;
};
