/*
 * Draws one card of the chooser and passes clicks on. SetCard stores the row and the player's
 * record, SetCardInfo draws from them and SetSelected switches the highlight; SetInfo does the
 * three in that order. A null record gives the not-owned look. The popup decides which slot is
 * selected, while the info button opens the card's read-only details directly.
 */
#include "lobby/cards/SelectCardSlot.h"

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalMetaData_CARD.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/cards/PopupSelectCard.h"
#include "lobby/cards/PopupTacticCardInfo.h"
#include "lobby/shell/LobbyWidgets.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/TibSpriteChanger.h"

using namespace lobbyui;

void SelectCardSlot::SetCard(std::shared_ptr<const LocalMetaData_CARD> cardAsset, LocalData_CARD* ownInfo) {
    _cardAsset = std::move(cardAsset);
    _ownInfo = ownInfo;
}

void SelectCardSlot::SetInfo(bool, bool, std::shared_ptr<const LocalMetaData_CARD> cardAsset,
                             LocalData_CARD* ownInfo) {
    SetCard(std::move(cardAsset), ownInfo);
    SetCardInfo();
    SetSelected(false);
}

void SelectCardSlot::SetCardInfo() {
    if (!_cardAsset) return;
    const auto& row = *_cardAsset;
    // Without a record the cost is the one for level 1.
    SetText(_lbCost, CostText(row.GetCost(_ownInfo ? _ownInfo->level : 1)));
    SetId(_lpCardName, row.Name);
    SetSpriteName(_sprCardImage, row.ImageName);
    if (_ownInfo) {
        SetText(_lbLv, "Lv." + std::to_string(_ownInfo->level));
        const CardProgress p = CardProgress::Of(row, *_ownInfo);
        if (p.isMaxLv) {
            SetCase(_switchIsMaxLv, "maxLv");
            SetText(_lbMaxLvCardCount, std::to_string(p.cur));
        } else {
            SetCase(_switchIsMaxLv, "noMaxLv");
            SetShown(_sprUpgradable, p.upgradable);
            SetShown(_sprExpGauge, !p.upgradable);
            SetText(_lbCardCount, p.CountText());
            // When need is 0 or less, the gauge is drawn full whatever fill holds.
            SetFill(_sprExpGauge, p.need > 0 ? p.fill : 1.0f);
        }
        SetShown(_goDeactive, false);
    } else {
        // A card that is not owned gets an empty gauge, no level text and a count of 0/1, under
        // the inactive overlay object.
        SetShown(_sprUpgradable, false);
        SetShown(_sprExpGauge, true);
        SetFill(_sprExpGauge, 0);
        SetText(_lbLv, "");
        SetCase(_switchIsMaxLv, "noMaxLv");
        SetText(_lbCardCount, "0/1");
        SetShown(_goDeactive, true);
    }
    // The badge gets level 0 for a card that is not owned, although the cost above and the info
    // popup use level 1.
    if (auto* badge = _levelEffect.get()) badge->SetEffect(&row, _ownInfo ? _ownInfo->level : 0);
    SetShown(_goSuperEff, row.HasType(GameConstant::instantAssetAttr));
    SetPositionMark(_posSpriteChanger.get(), row);
}

void SelectCardSlot::SetSelected(bool selected) {
    SetCase(_switchSelected, selected ? "active" : "deactive");
}

void SelectCardSlot::OnClickCard() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
    // The slot does not mark itself as selected. The popup first clears the previous slot, which
    // keeps the highlight on one slot at a time.
    if (auto* popup = _popup.get()) popup->OnSelectCardSlot(this);
}

void SelectCardSlot::OnClickedShowCardInfo() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::SHOW_POPUP);
    if (_cardAsset) PopupTacticCardInfo::Create(*_cardAsset, _ownInfo ? _ownInfo->level : 1, true, true);
}
