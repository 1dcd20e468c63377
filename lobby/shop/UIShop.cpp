/*
 * Fills the shop page from the exchange lists in `_shop` and puts its table and scroll view back
 * to their start. Open loads `_shop` and hands over to SetInfo, which clears the popups, starts
 * the personal shop panel and builds the pack, cash and AP grids through BuildGrid. Refresh saves
 * and runs SetInfo again on the `_shop` already loaded, so Open has to come first. The reset
 * routines wait a frame before they touch the table or the scroll view.
 */
#include "lobby/shop/UIShop.h"

#include "core/LanguageManager.h"
#include "core/ScreenManager.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"
#include "engine/gui/ScrollView.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "ui/PopupManager.h"
#include "ui/TibTable.h"

using namespace lobbyui;

void UIShop::Open() {
    _shop = Shop::FromTables();
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    SetInfo();
}

void UIShop::SetInfo() {
    if (auto* manager = PopupManager::Instance()) manager->RemoveAll(true);
    SetShown(_goPersonalShopTab, true);
    if (auto* personal = _LocalPersonalShop.get()) personal->Init();
    engine::Log::Info("PackSlot");
    BuildGrid(_gridPackSlot.get(), SHOP_ID_CARD_PACK, ShopSlot::SLOT_TYPE::PACK);
    SetShown(_goCASHShopTab, true);
    BuildGrid(_gridCashSlot.get(), SHOP_ID_CASH_EXCHANGE, ShopSlot::SLOT_TYPE::CASH);
    SetShown(_goAPShopTab, true);
    BuildGrid(_gridApSlot.get(), SHOP_ID_AP_EXCHANGE, ShopSlot::SLOT_TYPE::AP);
    if (auto* table = _tibTable.get()) table->ResetPosition();
    if (auto* scroll = _scrollView.get()) scroll->ResetPosition();
}

// Rebuilds one grid with a slot per exchange id of the shop, in list order. An id without an
// exchange row is skipped, and an unknown shop id leaves the grid empty with a warning.
void UIShop::BuildGrid(gui::Grid* grid, const char* shopId, ShopSlot::SLOT_TYPE type) {
    if (!grid) return;
    // SetInfo can run again on the same page; without this the old slots would stay beside the new
    // ones.
    ClearChildren(grid->gameObject());
    const ShopItem* item = _shop.GetShopItem(shopId);
    if (!item) {
        engine::Log::Warning(std::string("shop: no shop ") + shopId);
        return;
    }
    for (const auto& id : item->exchangeIds) {
        auto exchange = LocalMetaDataManager::GetExchange(id);
        if (!exchange) continue;
        auto* go = engine::Resources::Instantiate(_goShopSlot, grid->gameObject());
        auto* slot = go ? go->GetComponent<ShopSlot>() : nullptr;
        if (!slot) continue;
        // Named by its offer, so a list of what can be tapped tells the slots apart.
        go->SetName(id);
        go->transform().SetLocalScale({1, 1, 1});
        go->transform().SetLocalPosition({0, 0, 0});
        const bool effect = type == ShopSlot::SLOT_TYPE::PACK && exchange->Name == "TRIPLE_PACK_EXCHANGE";
        slot->SetInfo(exchange, type, effect);
    }
    grid->Reposition();
}

// `_goRule` is shown just for LangKOStr, and hidden when there is no language manager.
void UIShop::OnChangeLanguage() {
    auto* language = LanguageManager::Instance();
    SetShown(_goRule, language && language->GetCurrentLangType() == LanguageManager::LangKOStr);
}

void UIShop::ResetUI() {
    StartRoutine(ResetScrollView());
}

engine::Routine UIShop::ResetScrollView() {
    co_await engine::NextFrame();
    if (auto* scroll = _scrollView.get()) {
        scroll->contentPivot = gui::Pivot::Top;
        scroll->ResetPosition();
    }
}

engine::Routine UIShop::ResetTable() {
    co_await engine::NextFrame();
    if (auto* table = _tibTable.get()) table->ResetPosition();
}

// Lowers `_goTopUI` by the notch height, then resets the table and, a frame later, the scroll
// view. The shift starts from the current position, so repeated runs add up: y 600 with a notch of
// 80 gives 520, then 440.
engine::Routine UIShop::ResetForUINotch() {
    if (auto* top = _goTopUI.get()) {
        auto p = top->transform().LocalPosition();
        const auto* screen = ScreenManager::Instance();
        p.y -= screen ? static_cast<float>(screen->NotchTopSize) : 0.0f;
        top->transform().SetLocalPosition(p);
    }
    co_await ResetTable();
    co_await ResetScrollView();
}

engine::Routine UIShop::Refresh() {
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
    co_await engine::NextFrame();
    SetInfo();
}
