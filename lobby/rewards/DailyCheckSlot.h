#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class TibSwitch;

// One day of the daily check: its reward (coins, gems, a pack or the emoticon set) and whether it
// is a later day, the day to claim now, or claimed.
class DailyCheckSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "DailyCheckSlot";
    enum Status { YET = 0, CHECKABLE = 1, CHECKED = 2 };

    void Init(const std::string& itemid, const std::string& itemType, int itemCount, int status, int index,
              std::function<void()> GetRewardCallback);
    void BtnStatusUpdate(int status);
    void OnClickGetDaily();
    // Grants the day: the claim is counted and the reward added in the same save.
    void GetReward();

    engine::Ref<gui::Sprite> _ItemSprite;
    engine::Ref<gui::Label> _ItemName;
    engine::Ref<gui::Label> _ItemCountLabel;
    engine::Ref<TibSwitch> _BtnSwitch;
    engine::Ref<engine::GameObject> _EmoticonItemSprite;
    std::string _ItemId;
    std::string _ItemType;
    int _ItemCount = 0;
    int _Index = 0;

private:
    std::function<void()> _GetRewardCallback;
};
