/*
 * Fills a pack popup from its slot's exchange row and passes the buy tap back to that slot. Create
 * has PopupManager build the popup and runs SetInfo inside the build callback, so the caller gets
 * it already filled. OnClickBuy closes the popup first and only then asks the slot to buy.
 */
#include "lobby/shop/PopupPackInfo.h"

#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalMetaData_EXCHANGE.h"
#include "engine/Log.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/ShopSlot.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

PopupPackInfo* PopupPackInfo::Create(ShopSlot* shopSlot, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupPackInfo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupPackInfo>();
        if (made) made->SetInfo(shopSlot);
    });
    return made;
}

void PopupPackInfo::SetInfo(ShopSlot* shopSlot) {
    _status = Status::BUY;
    _shopSlot = shopSlot;
    const auto* row = shopSlot ? shopSlot->ShopSlotExchange() : nullptr;
    if (!row) return;
    SetShopSprite(_sprPackImage, row->ImageName);
    SetId(_lpPackName, row->Name);
    SetId(_lpDescr, row->Descr);
    if (row->giveList.empty()) {
        engine::Log::Info("giveList is null");
    } else {
        // The first entry of giveList is taken as the price. Its asset code picks the switch case
        // and the label to fill; a code that is neither gem nor coin leaves both labels as they
        // were.
        const auto& price = row->giveList.front();
        SetCase(_switchUsingCurrency, price.assetCode);
        if (price.assetCode == GameConstant::gemAssetCode)
            SetText(_lbPriceCash, TibUtil::ConvertComma(price.cnt));
        else if (price.assetCode == GameConstant::coinAssetCode)
            SetText(_lbPriceAp, TibUtil::ConvertComma(price.cnt));
    }
    SetText(_labelAp, TibUtil::ConvertComma(row->GetAssetCntInTakeList(GameConstant::coinAssetCode)));
    SetText(_labelTotalCardCount, TibUtil::ConvertComma(row->CardCnt));
    SetCase(_switchBtnState, "buy");
}

void PopupPackInfo::OnClickBuy() {
    // One purchase per popup: a second tap before the popup is gone buys nothing.
    if (_buyRequested) return;
    _buyRequested = true;
    // Copied to a local so that nothing after the close reads a member of this popup.
    engine::Ref<ShopSlot> slot = _shopSlot;
    UIPopup::OnClickClose();
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    if (auto* s = slot.get()) s->RequestBuy();
}
