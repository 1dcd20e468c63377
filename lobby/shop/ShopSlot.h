#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class ExchangeResult;
class LocalMetaData_EXCHANGE;
class TibLabelParser;
class TibSwitch;

// One offer on the shop page: a row of the EXCHANGE table, paid with coins or gems, granting its
// take list or a pack opened at random.
class ShopSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "ShopSlot";
    enum class SLOT_TYPE { PACK = 0, CASH = 1, AP = 2, CARD = 3 };

    void SetInfo(std::shared_ptr<const LocalMetaData_EXCHANGE> exchange, SLOT_TYPE slotType,
                 bool isShowEffect);
    void OnShopSlotClick();
    void IsBuyableCallback();
    bool IsBuyable() const { return true; }
    // Buys the exchange: checks and takes the price, then grants the goods or opens the pack.
    // Nothing is taken when the price is not held in full or the pack to open does not exist.
    void RequestBuy();
    void ProcessBuy(std::vector<ExchangeResult>& results);
    void ProcessInventory();
    bool ProcessError(const std::string&) { return false; }

    const LocalMetaData_EXCHANGE* ShopSlotExchange() const { return _shopSlotExchange.get(); }
    SLOT_TYPE SlotType() const { return _slotType; }

    engine::Ref<TibLabelParser> _lpName;
    engine::Ref<gui::Sprite> _sprImage;
    engine::Ref<TibSwitch> _switchExchange;
    engine::Ref<gui::Label> _lbPriceCash;
    engine::Ref<gui::Label> _lbPriceAp;
    engine::Ref<gui::Label> _lbOutputAp;
    engine::Ref<gui::Label> _lbOutputCash;
    engine::Ref<engine::GameObject> _goEffect;
    engine::Ref<engine::GameObject> _PackShadow;

private:
    std::shared_ptr<const LocalMetaData_EXCHANGE> _shopSlotExchange;
    SLOT_TYPE _slotType = SLOT_TYPE::PACK;
};
