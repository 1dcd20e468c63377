#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "lobby/shop/Shop.h"
#include "lobby/shop/ShopSlot.h"

namespace gui {
class Grid;
class ScrollView;
}  // namespace gui
class LocalPersonalShop;
class TibTable;

// The lobby's shop page: the personal shop panel, then the card packs, the gem exchanges and the
// coin exchanges, each slot an EXCHANGE row bought from the inventory.
class UIShop : public engine::Component {
public:
    static constexpr const char* SHOP_ID_CARD_PACK = "CARD_PACK";
    static constexpr const char* SHOP_ID_CASH_EXCHANGE = "GEM_EXCHANGE";
    static constexpr const char* SHOP_ID_AP_EXCHANGE = "COIN_EXCHANGE";

    void Start() override { OnChangeLanguage(); }
    // The lobby's opening of the page: the model from the SHOP table, a save, then SetInfo.
    void Open();
    void SetInfo();
    void OnChangeLanguage();
    void ResetUI();
    engine::Routine ResetForUINotch();
    engine::Routine Refresh();

    engine::Ref<engine::GameObject> _goTopUI;
    engine::Ref<gui::ScrollView> _scrollView;
    engine::Ref<TibTable> _tibTable;
    engine::Ref<LocalPersonalShop> _LocalPersonalShop;
    engine::Ref<gui::Grid> _gridPackSlot;
    engine::Ref<gui::Grid> _gridCashSlot;
    engine::Ref<gui::Grid> _gridApSlot;
    std::string _goShopSlot = ShopSlot::kTemplate;
    engine::Ref<engine::GameObject> _goRule;
    engine::Ref<engine::GameObject> _goPersonalShopTab;
    engine::Ref<engine::GameObject> _goAPShopTab;
    engine::Ref<engine::GameObject> _goCASHShopTab;
    Shop _shop;

private:
    void BuildGrid(gui::Grid* grid, const char* shopId, ShopSlot::SLOT_TYPE type);
    engine::Routine ResetScrollView();
    engine::Routine ResetTable();
};
