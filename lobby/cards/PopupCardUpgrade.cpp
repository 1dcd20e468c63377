/*
 * Fills the upgrade popup and steps through the rows of changed stats. SetInfo reads the card,
 * builds the rows, hides the bottom controls and starts the clip. StartShowingStatInfo then begins
 * the reveal, and each ShowStatInfo call plays one row until none is left, when the bottom
 * controls return. _currentSlotIndex carries the progress between calls.
 */
#include "lobby/cards/PopupCardUpgrade.h"

#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Resources.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Texture.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/cards/CardUpgradeAttributeSlot.h"
#include "lobby/shell/LobbyWidgets.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/PopupManager.h"

using namespace lobbyui;

// Returns null without a popup manager or when the template lacks this component; otherwise the
// popup is already filled.
PopupCardUpgrade* PopupCardUpgrade::Create(LocalData_CARD& upgradedCard, bool isAccumulate,
                                           bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupCardUpgrade* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupCardUpgrade>();
        if (made) made->SetInfo(upgradedCard);
    });
    return made;
}

void PopupCardUpgrade::Start() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CARD_UPGRADE);
}

void PopupCardUpgrade::SetInfo(LocalData_CARD& upgradedCard) {
    // Only the address is kept, so the card must outlive its use by this popup.
    _upgradedCard = &upgradedCard;
    // Must precede SetStatInfo and the clip: it sets _currentLv, which decides the rows, and
    // _animIndex, which picks the clip.
    SetCardInfo();
    SetStatInfo();
    // Hidden before the reveal can start: with no clip and no rows the controls are shown again
    // within this very call.
    SetShown(_goBottomUI, false);
    auto* anim = _anim.get();
    // Without its clip the rows are revealed at once.
    if (!anim || !anim->Play(_animNames[static_cast<size_t>(_animIndex)])) StartShowingStatInfo();
}

void PopupCardUpgrade::SetCardInfo() {
    if (!_upgradedCard) return;
    if (auto meta = LocalMetaDataManager::GetData(_upgradedCard->key)) {
        SetId(_lpCardName, meta->Name);
        SetId(_lpPictureName, meta->Name);
        if (auto* tex = _texCardImage.get()) tex->SetTexture(meta->ImageName);
    }
    _currentLv = _upgradedCard->level;
    // The card arrives already upgraded, so the old level is one below: a card at level 5 shows 4
    // and 5.
    _prevLv = _currentLv - 1;
    SetText(_lbCurrentLv, "Level " + std::to_string(_currentLv));
    SetText(_lbPrevLv, "Level " + std::to_string(_prevLv));
    auto row = LocalMetaDataManager::GetCard(_upgradedCard->key);
    const bool instant = row && row->HasType(GameConstant::instantAssetAttr);
    if (row) SetText(_lbCost, CostText(row->GetCost(_currentLv)));
    if (auto* badge = _effect.get()) badge->SetEffect(row.get(), _currentLv);
    SetShown(_goSuperEff, instant);
    // Indexes _animNames, so it has to stay 0 or 1.
    _animIndex = instant ? 1 : 0;
}

bool PopupCardUpgrade::IsStatChanged(const KorrinCardStatFeature& feature) const {
    // Levels start at 1 and the table at 0: level 5 compares stats[4] with stats[3]. Level 1 has
    // no predecessor, and a level beyond the table has no value, so both count as unchanged.
    const int now = _currentLv - 1, before = _prevLv - 1;
    const int size = static_cast<int>(feature.stats.size());
    if (before < 0 || now >= size) return false;
    return feature.stats[static_cast<size_t>(now)] != feature.stats[static_cast<size_t>(before)];
}

void PopupCardUpgrade::SetStatInfo() {
    _listCardUpgradeAttributeSlot.clear();
    auto row = _upgradedCard ? LocalMetaDataManager::GetCard(_upgradedCard->key) : nullptr;
    auto* grid = _gridStatInfo.get();
    if (row && grid) {
        for (const auto& feature : row->GetStatFeatures()) {
            if (!IsStatChanged(feature)) continue;
            auto* go = engine::Resources::Instantiate(_goUpgradeGuage, grid->gameObject());
            auto* slot = go ? go->GetComponent<CardUpgradeAttributeSlot>() : nullptr;
            if (!slot) continue;
            // The row receives this popup as well as the level.
            slot->SetInfo(feature, _currentLv, this);
            go->transform().SetLocalScale({1, 1, 1});
            go->transform().SetLocalPosition({0, 0, 0});
            _listCardUpgradeAttributeSlot.emplace_back(slot);
        }
        grid->Reposition();
    }
    _currentSlotIndex = 0;
}

void PopupCardUpgrade::StartShowingStatInfo() {
    ShowStatInfo();
}

void PopupCardUpgrade::ShowStatInfo() {
    // With two rows the third call lands here; with none, the first does.
    if (_currentSlotIndex >= static_cast<int>(_listCardUpgradeAttributeSlot.size())) {
        OnFinichShowStatInfo();
        return;
    }
    auto slot = _listCardUpgradeAttributeSlot[static_cast<size_t>(_currentSlotIndex)];
    // Advanced before the row plays, so a further call made during PlayAnim already moves to the
    // next row.
    ++_currentSlotIndex;
    if (auto* s = slot.get())
        s->PlayAnim();
    else
        ShowStatInfo();
}

void PopupCardUpgrade::OnFinichShowStatInfo() {
    SetShown(_goBottomUI, true);
}
