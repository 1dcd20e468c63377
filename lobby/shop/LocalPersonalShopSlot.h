#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class TibLabelParser;
class TibSwitch;

// One lot of the personal shop: 1 to 3 copies of one card at 200 coins a copy.
class LocalPersonalShopSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "LocalPersonalShopSlot";
    static constexpr int _OneCardPrice = 200;

    void Init(const std::string& cardId, int cardCount, bool isBuying, int slotIndex,
              std::function<void()> buyCallback);
    void BuyStatusUpdate(const std::string& c);
    void OnClickSlot();
    void BuyCallback();

    engine::Ref<TibLabelParser> _CardName;
    engine::Ref<gui::Sprite> _CardSprite;
    engine::Ref<engine::GameObject> _SuperCardBackground;
    engine::Ref<gui::Label> _CardPriceLabel;
    engine::Ref<gui::Label> _CardCountLabel;
    // The card's cost at its level, written on the picture's cost plate.
    engine::Ref<gui::Label> _CardCostLabel;
    engine::Ref<TibSwitch> _LvSwitch;
    engine::Ref<gui::Sprite> _noMax_Bar;
    engine::Ref<gui::Sprite> _noMax_Bar_Max;
    std::array<engine::Ref<gui::Label>, 2> _ExpLabel;
    engine::Ref<TibSwitch> _BuyStatusSwitch;
    engine::Ref<engine::GameObject> _NewCardNoti;
    int _CardPrice = 0;
    std::string _CardId;
    int _CardCount = 0;
    bool _IsBuying = false;
    int _SlotIndex = 0;
    std::function<void()> _BuyCallback;
};
