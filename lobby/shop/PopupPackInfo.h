#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class LocalMetaData_EXCHANGE;
class ShopSlot;
class TibLabelParser;
class TibSwitch;

// Describes a card pack of the shop (image, name, description, coins and cards inside, price)
// with a buy button that hands over to the slot's purchase.
class PopupPackInfo : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupPackInfo";
    enum class Status { BUY = 0, OPENING = 1, OPEN = 2 };
    using Callback = std::function<void()>;

    static PopupPackInfo* Create(ShopSlot* shopSlot, bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo(ShopSlot* shopSlot);
    void OnClickBuy();

    Status _status = Status::BUY;
    engine::Ref<gui::Sprite> _sprPackImage;
    engine::Ref<TibLabelParser> _lpPackName;
    engine::Ref<TibLabelParser> _lpDescr;
    engine::Ref<gui::Label> _labelAp;
    engine::Ref<gui::Label> _labelTotalCardCount;
    engine::Ref<TibSwitch> _switchBtnState;
    engine::Ref<TibSwitch> _switchUsingCurrency;
    engine::Ref<gui::Label> _lbPriceAp;
    engine::Ref<gui::Label> _lbPriceCash;
    engine::Ref<ShopSlot> _shopSlot;

private:
    bool _buyRequested = false;
};
