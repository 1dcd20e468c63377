/*
 * Shows one card at level 1 and opens its info popup on a click. SetInfo must run first, since a
 * click without a stored card does nothing.
 */
#include "lobby/cards/FindableDeckCardSlot.h"

#include "data/LocalMetaDataManager.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/cards/PopupTacticCardInfo.h"
#include "lobby/shell/LobbyWidgets.h"
#include "ui/TibSpriteChanger.h"

using namespace lobbyui;

void FindableDeckCardSlot::SetInfo(const LocalMetaData_CARD& cardAsset) {
    _cardAsset = LocalMetaDataManager::GetCard(cardAsset.AssetCode);
    // Without a table row the slot keeps its own copy, so it never holds on to the caller's
    // reference.
    if (!_cardAsset) _cardAsset = std::make_shared<LocalMetaData_CARD>(cardAsset);
    SetText(_lbCost, CostText(_cardAsset->GetCost(1)));
    SetSpriteName(_sprCardImage, _cardAsset->ImageName);
    SetId(_lpCardName, _cardAsset->Name);
    SetPositionMark(_posSpriteChanger.get(), *_cardAsset);
}

void FindableDeckCardSlot::OnClickedShowCardInfo() {
    if (_cardAsset) PopupTacticCardInfo::Create(*_cardAsset, 1, true, true);
}
