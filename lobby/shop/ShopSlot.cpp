/*
 * Fills one shop offer from its exchange row and carries out its purchase. SetInfo stores the row
 * and slot type that the later steps read, so it has to come first. A tap opens a pack popup or a
 * coin and gem popup, each given this slot; RequestBuy then closes the popups, takes the price
 * through the inventory and either adds the goods or opens the pack. Pack results come back
 * through a callback to ProcessBuy, which notes new cards and saves.
 */
#include "lobby/shop/ShopSlot.h"

#include "core/GameContext.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/PopupPackInfo.h"
#include "lobby/shop/PopupShopBuyApCash.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

namespace {

constexpr const char* kNotEnoughPrefix = "NOT_ENOUGH_ASSET_CNT_";

// The code of the first give item the player cannot pay; the first item when all are held.
std::string ShortItem(const LocalMetaData_EXCHANGE& exchange) {
    // Compares each price item with what is held and stops at the first shortfall: with a price of
    // 100 and 60 held, that item's code is returned. Without an inventory nothing can be compared,
    // so the first item's code is used, and an empty price list gives an empty string.
    auto* inventory = LocalInventory::Instance();
    for (const auto& give : exchange.giveList)
        if (inventory && inventory->GetDataInt(give.assetCode) < give.cnt) return give.assetCode;
    return exchange.giveList.empty() ? std::string() : exchange.giveList.front().assetCode;
}

// The alert of a price not held: "NOT_ENOUGH_ASSET_CNT_" and the code of the currency short.
std::string NotEnoughId(const LocalMetaData_EXCHANGE& exchange) {
    // The result is a text id, so every currency used as a price needs its own text under this
    // prefix.
    return std::string(kNotEnoughPrefix) + ShortItem(exchange);
}

}  // namespace

void ShopSlot::SetInfo(std::shared_ptr<const LocalMetaData_EXCHANGE> exchange, SLOT_TYPE slotType,
                       bool isShowEffect) {
    _shopSlotExchange = std::move(exchange);
    _slotType = slotType;
    // A null row is still stored, which makes RequestBuy refuse the slot, but the widgets keep
    // what they showed before.
    if (!_shopSlotExchange) return;
    const auto& row = *_shopSlotExchange;
    SetId(_lpName, row.Name);
    SetShopSprite(_sprImage, row.ImageName);
    if (!row.giveList.empty()) {
        const auto& price = row.giveList.front();
        // The asset code doubles as the name of the switch case, so it must match one of the cases
        // the slot's builder made ("COIN" or "GEM"). The amount goes to both price labels because
        // only the one in the selected case is visible. Just the first price item is displayed.
        SetCase(_switchExchange, price.assetCode);
        SetText(_lbPriceCash, TibUtil::ConvertComma(price.cnt));
        SetText(_lbPriceAp, TibUtil::ConvertComma(price.cnt));
    }
    // Exactly one of the coin output, the gem output and the pack shadow is shown. Each case sets
    // all three, so a slot reused for another type keeps nothing from its last one. The amount is
    // what the row's take list grants of that currency; PACK and CARD share the default.
    switch (slotType) {
        case SLOT_TYPE::AP:
            SetText(_lbOutputAp, std::to_string(row.GetAssetCntInTakeList(GameConstant::coinAssetCode)));
            SetShown(_lbOutputAp, true);
            SetShown(_lbOutputCash, false);
            SetShown(_PackShadow, false);
            break;
        case SLOT_TYPE::CASH:
            SetText(_lbOutputCash, std::to_string(row.GetAssetCntInTakeList(GameConstant::gemAssetCode)));
            SetShown(_lbOutputCash, true);
            SetShown(_lbOutputAp, false);
            SetShown(_PackShadow, false);
            break;
        default:
            SetShown(_lbOutputAp, false);
            SetShown(_lbOutputCash, false);
            SetShown(_PackShadow, true);
            break;
    }
    SetShown(_goEffect, isShowEffect);
}

void ShopSlot::OnShopSlotClick() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SHOW_POPUP);
    // A CARD slot plays the sound and opens nothing.
    switch (_slotType) {
        case SLOT_TYPE::PACK:
            PopupPackInfo::Create(this, false, true);
            break;
        case SLOT_TYPE::CASH:
        case SLOT_TYPE::AP:
            IsBuyableCallback();
            break;
        default:
            break;
    }
}

void ShopSlot::IsBuyableCallback() {
    PopupShopBuyApCash::Create(this, false, true);
}

void ShopSlot::RequestBuy() {
    // The popups go first, so an alert created further down is not swept away with them. They
    // close even when the checks that follow end the purchase.
    if (auto* manager = PopupManager::Instance()) manager->RemoveAll(true);
    auto* inventory = LocalInventory::Instance();
    if (!inventory || !_shopSlotExchange) return;
    const auto& exchange = *_shopSlotExchange;
    auto product = LocalMetaDataManager::GetProduct(exchange.ExchangeID);
    if (!product) {
        engine::Log::Error("shop: no product for " + exchange.ExchangeID);
        inventory->SaveInventory(true);
        return;
    }
    // The pack callback may outlive this slot, so it holds a reference it can test and not the
    // bare pointer.
    engine::Ref<ShopSlot> self(this);
    if (product->HasType("PACK")) {
        // The pack is looked up before anything is paid, so a missing pack costs nothing.
        if (!LocalMetaDataManager::GetPack(exchange.ExchangeID)) {
            engine::Log::Error("shop: no pack " + exchange.ExchangeID + "; nothing bought");
        } else if (inventory->PaidGiveList(exchange)) {
            inventory->GetPack(
                exchange.ExchangeID,
                [self](std::vector<ExchangeResult>& results) {
                    if (auto* s = self.get()) s->ProcessBuy(results);
                },
                false);
        } else {
            PopupCommonAlert::Create(NotEnoughId(exchange), nullptr, false, true);
        }
    } else if (product->HasType("GOOD")) {
        if (inventory->PaidGiveList(exchange)) {
            for (const auto& take : exchange.takeList)
                inventory->AddLocalData_GOOD(take.assetCode, take.cnt, false, true);
        } else {
            PopupCommonAlert::Create(NotEnoughId(exchange), nullptr, false, true);
        }
    }
    // Reached after a purchase, a refusal or a missing pack alike. Goods added above are saved
    // here; pack results are saved again in ProcessBuy, whenever the callback comes.
    inventory->SaveInventory(true);
}

void ShopSlot::ProcessBuy(std::vector<ExchangeResult>& results) {
    if (auto* context = GameContext::Instance()) context->AddUnusedNewCard(results);
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
}

void ShopSlot::ProcessInventory() {
    if (auto* inventory = LocalInventory::Instance()) inventory->SaveInventory(true);
}
