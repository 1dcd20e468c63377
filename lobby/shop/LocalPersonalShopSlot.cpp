/*
 * Fills one lot's tile from the card's static row and the player's own entry for that card, and
 * passes a tap on to the info popup. The popup receives the slot itself, so the values stored by
 * Init stay readable there, and BuyCallback carries the news of a purchase back to the panel.
 */
#include "lobby/shop/LocalPersonalShopSlot.h"

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/shell/LobbyWidgets.h"
#include "lobby/shop/PopupYourPackInfo.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

void LocalPersonalShopSlot::Init(const std::string& cardId, int cardCount, bool isBuying, int slotIndex,
                                 std::function<void()> buyCallback) {
    _CardId = cardId;
    _CardCount = cardCount;
    _IsBuying = isBuying;
    _SlotIndex = slotIndex;
    _BuyCallback = std::move(buyCallback);
    _CardPrice = cardCount * _OneCardPrice;
    auto row = LocalMetaDataManager::GetCard(cardId);
    auto* inventory = LocalInventory::Instance();
    auto* card = inventory ? inventory->GetDataAs<LocalData_CARD>(cardId) : nullptr;
    // Without both the row and the inventory entry, the stored values and price are set but the
    // labels keep the template's look.
    if (!row || !card) return;
    SetId(_CardName, row->Name);
    SetSpriteName(_CardSprite, row->ImageName);
    SetText(_CardCountLabel, "X" + std::to_string(cardCount));
    // The cast drops any fraction of the cost instead of rounding it.
    SetText(_CardCostLabel, std::to_string(static_cast<int>(row->GetCost(card->level))));
    SetText(_CardPriceLabel, std::to_string(_CardPrice));
    SetShown(_SuperCardBackground, row->HasType(GameConstant::instantAssetAttr));
    const CardProgress p = CardProgress::Of(*row, *card);
    SetCase(_LvSwitch, p.isMaxLv ? "maxLv" : "noMaxLv");
    BuyStatusUpdate(isBuying ? "purchased" : "gauge");
    // Switched on but never off here, which suffices because the panel makes a new slot for each
    // build.
    if (card->GetValue() <= 0) SetShown(_NewCardNoti, true);
    // At the maximum level there is nothing to fill, so only the second label is written and the
    // bars are left alone.
    if (p.isMaxLv) {
        SetText(_ExpLabel[1], std::to_string(p.cur));
        return;
    }
    SetText(_ExpLabel[0], p.CountText());
    // The two bars exclude each other: the full one when the card can be upgraded, otherwise the
    // partial one with its fill.
    SetShown(_noMax_Bar_Max, p.upgradable);
    SetShown(_noMax_Bar, !p.upgradable);
    if (!p.upgradable) SetFill(_noMax_Bar, p.fill);
}

void LocalPersonalShopSlot::BuyStatusUpdate(const std::string& c) {
    SetCase(_BuyStatusSwitch, c);
}

void LocalPersonalShopSlot::OnClickSlot() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    PopupYourPackInfo::Create(this, true, true);
}

void LocalPersonalShopSlot::BuyCallback() {
    if (_BuyCallback) _BuyCallback();
}
