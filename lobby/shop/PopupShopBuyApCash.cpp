/*
 * Shows one exchange of a shop slot and starts its purchase on a tap. SetInfo takes what the
 * player receives from the row's take list and what it costs from the first entry of the give
 * list. The slot's type decides which received asset is counted, while the price's own code
 * decides which price label is filled. OnClickBuy does not close the popup itself; it disables the
 * button.
 */
#include "lobby/shop/PopupShopBuyApCash.h"

#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalMetaData_EXCHANGE.h"
#include "engine/Log.h"
#include "engine/gui/Button.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/ShopSlot.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

PopupShopBuyApCash* PopupShopBuyApCash::Create(ShopSlot* shopSlot, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupShopBuyApCash* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupShopBuyApCash>();
        if (made) made->SetInfo(shopSlot);
    });
    return made;
}

void PopupShopBuyApCash::SetInfo(ShopSlot* shopSlot) {
    _shopSlot = shopSlot;
    const auto* row = shopSlot ? shopSlot->ShopSlotExchange() : nullptr;
    if (!row) return;
    SetShopSprite(_sprItem, row->ImageName);
    engine::Log::Info("shop - itemImageName : " + row->ImageName);
    // A CASH slot shows the gems gained, every other type the coins.
    const bool cash = shopSlot->SlotType() == ShopSlot::SLOT_TYPE::CASH;
    engine::Log::Info(std::string("shop - slotType : ") + (cash ? "CASH" : "AP"));
    const auto& code = cash ? GameConstant::gemAssetCode : GameConstant::coinAssetCode;
    SetText(_lbOutput, TibUtil::ConvertComma(row->GetAssetCntInTakeList(code)));
    if (row->giveList.empty()) return;
    const auto& price = row->giveList.front();
    SetCase(_switchBtnBuy, price.assetCode);
    if (price.assetCode == GameConstant::coinAssetCode)
        SetText(_lbPriceAp, TibUtil::ConvertComma(price.cnt));
    else if (price.assetCode == GameConstant::gemAssetCode)
        SetText(_lbPriceCash, TibUtil::ConvertComma(price.cnt));
}

void PopupShopBuyApCash::OnClickBuy() {
    // One purchase per popup: a second tap before the popup is gone buys nothing.
    if (_buyRequested) return;
    // Nothing here clears the flag again, so enabling the button later does not allow a second
    // purchase from this popup.
    _buyRequested = true;
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    if (auto* slot = _shopSlot.get()) slot->RequestBuy();
    SetBuyButtonEnabled(false);
}

void PopupShopBuyApCash::SetBuyButtonEnabled(bool enabled) {
    if (auto* button = _btnBuy.get()) button->SetIsEnabled(enabled);
}
