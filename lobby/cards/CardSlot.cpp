#include "lobby/cards/CardSlot.h"

#include "data/GameConstant.h"
#include "data/LocalMetaDataManager.h"
#include "lobby/cards/PopupTacticCardInfo.h"
#include "lobby/shell/LobbyWidgets.h"
#include "match/boards/CardLevelEffect.h"

using namespace lobbyui;

void CardSlot::SetInfo(const DeckUnit& deckUnit, int lv) {
    _deckUnit = deckUnit;
    auto row = LocalMetaDataManager::GetCard(deckUnit.assetCode);
    if (!row) return;
    SetSpriteName(_sprCardImage, row->ImageName);
    SetId(_lpCardName, row->Name);
    // A level above the top one (a profile's player level, say) shows as the top level.
    const int shown = lv > LocalMetaData_CARD::kMaxLevel ? LocalMetaData_CARD::kMaxLevel : lv;
    // The picture has a cost circle: a tile without a level fills it with the level-1 cost rather
    // than leave it empty.
    _lv = shown > 0 ? shown : 1;
    SetShown(_lbLv, shown > 0);
    if (auto* cost = _lbCost.get())
        if (auto* parent = cost->gameObject()->Parent()) parent->SetActive(true);
    if (shown > 0) SetText(_lbLv, "Lv." + std::to_string(shown));
    SetText(_lbCost, std::to_string(static_cast<int>(row->GetCost(_lv))));
    // A tile without a level shows the level-1 badge, which is none.
    if (auto* badge = _levelEffect.get()) badge->SetEffect(row.get(), shown > 0 ? shown : 1);
    SetShown(_goSuperEff, row->HasType(GameConstant::instantAssetAttr));
}

void CardSlot::OnClickedShowCardInfo() {
    if (auto row = LocalMetaDataManager::GetCard(_deckUnit.assetCode))
        PopupTacticCardInfo::Create(*row, _lv, true, true);
}
