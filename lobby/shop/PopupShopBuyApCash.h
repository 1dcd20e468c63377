/*
 * Declares a popup that SetInfo fills from a ShopSlot and that keeps a reference to it, so that a
 * later tap on buy can reach the same slot.
 */
#pragma once

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Button;
class Label;
class Sprite;
}  // namespace gui
class ShopSlot;
class TibSwitch;

// Confirms a gem or coin exchange of the shop: image, amount received, price, buy button.
class PopupShopBuyApCash : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupShopBuyApCash";

    static PopupShopBuyApCash* Create(ShopSlot* shopSlot, bool isAccumulate = false,
                                      bool hasDimmedLayer = true);
    void SetInfo(ShopSlot* shopSlot);
    void OnClickBuy();
    void SetBuyButtonEnabled(bool enabled);

    engine::Ref<gui::Sprite> _sprItem;
    engine::Ref<gui::Label> _lbOutput;
    engine::Ref<TibSwitch> _switchBtnBuy;
    engine::Ref<gui::Label> _lbPriceCash;
    engine::Ref<gui::Label> _lbPriceAp;
    engine::Ref<gui::Button> _btnBuy;
    engine::Ref<ShopSlot> _shopSlot;

private:
    // Set by the first tap on buy and kept set, independent of whether the button is enabled.
    bool _buyRequested = false;
};
