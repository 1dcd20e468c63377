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

// One of the six free rewards: taken by watching one rewarded ad while it is the next one.
class FreeRewardSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "FreeRewardSlot";
    enum Status { NONE = 0, COLLECT = 1, COLLECTED = 2 };

    void Init(const std::string& itemid, const std::string& itemType, int itemCount, int status, int index,
              std::function<void()> GetRewardCallback);
    void BtnStatusUpdate(int status);
    void ShowRewardAd();
    // The ad's completion: grants the reward when the ad was watched to its end, for the next
    // reward or for the one the ad was shown for.
    void GetReward(bool check);

    engine::Ref<gui::Sprite> _ItemSprite;
    engine::Ref<gui::Label> _ItemName;
    engine::Ref<TibSwitch> _BtnSwitch;
    std::string _ItemId;
    std::string _ItemType;
    int _ItemCount = 0;
    int _Index = 0;

private:
    std::function<void()> _GetRewardCallback;
    bool _AdShown = false;  // an ad runs for this reward, shown while it was the next one
};
