#include "lobby/cards/DeckCardSlot.h"

#include "core/FacebookMng.h"
#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/ButtonScale.h"
#include "engine/gui/DragDropRoot.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/TweenPosition.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/cards/PopupCardUpgrade.h"
#include "lobby/cards/PopupTacticCardInfo.h"
#include "lobby/cards/UICard.h"
#include "lobby/shell/LobbyWidgets.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/DragDropSlot.h"
#include "ui/PopupCommonAlert.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"
#include "ui/UIDragScrollViewVertical.h"

using namespace lobbyui;

namespace {

void PlaySound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

const std::string kNoCode;

}  // namespace

const std::string& DeckCardSlot::Code() const {
    return _cardAsset ? _cardAsset->AssetCode : kNoCode;
}

void DeckCardSlot::Awake() {
    TakeParts();
}

void DeckCardSlot::TakeParts() {
    if (_partsTaken) return;
    _partsTaken = true;
    _toggleSelectMode = GetComponent<gui::Toggle>();
    _btnScale = GetComponent<gui::ButtonScale>();
    _dragDropSlot = GetComponent<DragDropSlot>();
    _dragScrollViewVertical = GetComponent<UIDragScrollViewVertical>();
    if (!_tp) {
        // The tile's own position tween: its flights and the drag slot's return; idle until played.
        _tp = gameObject()->AddComponent<gui::TweenPosition>();
        _tp->SetEnabled(false);
    }
    auto* slot = _dragDropSlot.get();
    if (!slot) return;
    slot->SetEnabled(true);
    engine::Ref<DeckCardSlot> self(this);
    slot->onStartDrag = [self] {
        auto* s = self.get();
        if (!s) return;
        s->SetPrevParent(s->gameObject()->Parent());
        if (auto* toggle = s->_toggleSelectMode.get()) {
            toggle->Set(false, true);
            toggle->SetEnabled(false);
        }
        if (auto* forwarder = s->_dragScrollViewVertical.get()) forwarder->SetEnabled(false);
        if (auto* scale = s->_btnScale.get()) scale->SetEnabled(false);
    };
    slot->onDragEnd = [self] {
        if (auto* s = self.get()) s->SetCardMode(s->_isChangeMode, true);
    };
}

void DeckCardSlot::SetInfo(bool isUsed, bool isChangeMode, const LocalMetaData_CARD& cardAsset,
                           LocalData_CARD& cardData) {
    TakeParts();
    _cardAsset = LocalMetaDataManager::GetCard(cardAsset.AssetCode);
    if (!_cardAsset) _cardAsset = std::make_shared<LocalMetaData_CARD>(cardAsset);
    _cardData = &cardData;
    // Shown on the card page: a pending upgrade badge of this card counts as seen.
    _cardData->NotiSkip();
    auto* context = GameContext::Instance();
    _isNew = context && context->IsUnusedNewCard(cardAsset.AssetCode);
    SetCardInfo();
    _isUsed = isUsed;
    SetActiveUsedComponents();
    SetCardMode(isChangeMode, true);
    if (auto* slot = _dragDropSlot.get()) {
        engine::Ref<DeckCardSlot> self(this);
        slot->SetInfo(_tp.get(), [self](engine::GameObject* surface) {
            auto* s = self.get();
            return s && s->OnDragDropRelease(surface);
        });
        slot->pressAndHoldDelay = kHoldDelay;
    }
}

void DeckCardSlot::SetCardInfo() {
    if (!_cardAsset || !_cardData) return;
    const auto& row = *_cardAsset;
    const int level = _cardData->level;
    SetId(_lpCardName, row.Name);
    SetSpriteName(_sprCardImage, row.ImageName);
    SetText(_lbCost, CostText(row.GetCost(level)));
    SetText(_lbLv, "Lv." + std::to_string(level));
    const CardProgress p = CardProgress::Of(row, *_cardData);
    _isUpgradable = p.upgradable;
    if (p.isMaxLv) {
        SetCase(_switchIsMaxLv, "maxLv");
        SetText(_lbMaxLvCardCount, std::to_string(p.cur));
    } else {
        SetCase(_switchIsMaxLv, "noMaxLv");
        SetText(_lbCardCount, p.CountText());
        SetShown(_sprUpgradable, p.upgradable);
        SetShown(_sprExpGauge, !p.upgradable);
        if (p.upgradable)
            SetUpgradePrice();
        else
            SetFill(_sprExpGauge, p.fill);
    }
    if (auto* badge = _levelEff.get()) badge->SetEffect(&row, level);
    SetShown(_goInstantEff, row.HasType(GameConstant::instantAssetAttr));
    SetPositionMark(_posSpriteChanger.get(), row);
    if (!_isNew) SetShown(_goNewCard, false);
}

void DeckCardSlot::SetUpgradePrice() {
    if (!_cardAsset || !_cardData) return;
    SetText(_lbUpgradePrice, std::to_string(CardProgress::Of(*_cardAsset, *_cardData).price));
}

void DeckCardSlot::SetActiveUsedComponents() {
    SetShown(_goUsedActivate, _isUsed);
    SetShown(_goUnusedActivate, !_isUsed);
    SetShown(_goInfoBtn, !_isUpgradable);
    SetShown(_goUpgradeBtn, _isUpgradable);
}

void DeckCardSlot::SetActiveCardModeComponent() {
    SetShown(_goSelectModeParent, !_isChangeMode);
    if (auto* toggle = _toggleSelectMode.get()) {
        if (_isChangeMode) toggle->Set(false, true);
        toggle->SetEnabled(!_isChangeMode);
    }
    if (auto* forwarder = _dragScrollViewVertical.get()) forwarder->SetEnabled(!_isChangeMode);
    if (auto* scale = _btnScale.get()) scale->SetEnabled(!_isChangeMode);
}

void DeckCardSlot::SetUsed(bool isUsed, bool setActiveNow) {
    _isUsed = isUsed;
    if (setActiveNow) SetActiveUsedComponents();
}

void DeckCardSlot::SetCardMode(bool isChangeMode, bool setActiveNow) {
    _isChangeMode = isChangeMode;
    // Outside change mode a quick swipe scrolls the page; a drag needs the finger to rest first.
    if (auto* slot = _dragDropSlot.get())
        slot->restriction = isChangeMode ? gui::DragDropItem::Restriction::None
                                         : gui::DragDropItem::Restriction::PressAndHold;
    if (setActiveNow) SetActiveCardModeComponent();
}

void DeckCardSlot::OnClickedShowCardInfo() {
    if (!_cardAsset || !_cardData) return;
    PlaySound(SoundPlayer::SOUND::SHOW_POPUP);
    engine::Ref<DeckCardSlot> self(this);
    PopupTacticCardInfo::Create(
        *_cardAsset, *_cardData,
        [self] {
            if (auto* s = self.get()) s->OnClickedUseCard();
        },
        [self] {
            if (auto* s = self.get()) s->OnClickedUpgradeCard();
        },
        false, true);
    SetUnusedCardToUsed();
}

void DeckCardSlot::OnClickedUseCard() {
    PlaySound(SoundPlayer::SOUND::SELECT_CARD);
    if (auto* toggle = _toggleSelectMode.get()) toggle->Set(false, true);
    if (auto* page = _uiCard.get()) page->SetChangeMode(this);
}

void DeckCardSlot::OnClickedUpgradeCard() {
    auto* inventory = LocalInventory::Instance();
    if (!inventory || !_cardAsset || !_cardData) return;
    LocalData_CARD& record = *_cardData;
    const CardProgress p = CardProgress::Of(*_cardAsset, record);
    // The control is only offered while the step is open; the action checks it too, so a stale
    // control can never raise a card past its top level or without its copies.
    if (!p.upgradable) {
        engine::Log::Warning("card upgrade refused: " + record.key + " cannot go up");
        return;
    }
    if (inventory->GetDataInt(GameConstant::coinAssetCode) < p.price) {
        PopupCommonAlert::Create("NOT_ENOUGH_ASSET_CNT_COIN", nullptr, false, true);
        return;
    }
    const int before = record.level;
    FirebaseMng::FirebaseLog("card_upgrade", "cardUpgradeLevel", std::to_string(before));
    const std::string social = "upgrade_purchased_card0" + std::to_string(before);
    FacebookMng::FacebookLog(social);
    engine::Log::Info("FacebookLog : " + social);
    // The level and the coins are saved together (the spend saves every changed record) before
    // anything is drawn, so no step of the celebration can leave a level that was not paid for.
    record.LevelUp();
    inventory->UseLocalData_GOOD(GameConstant::coinAssetCode, p.price);
    ProcessUpgrade(record);
}

void DeckCardSlot::ProcessUpgrade(LocalData_CARD& upgradedcard) {
    _cardData = &upgradedcard;
    SetCardInfo();
    SetActiveCardModeComponent();
    SetActiveUsedComponents();
    PopupCardUpgrade::Create(upgradedcard, false, true);
}

void DeckCardSlot::OnClickedChange() {
    PlaySound(SoundPlayer::SOUND::SELECT_CARD);
    if (auto* toggle = _toggleSelectMode.get())
        if (toggle->Enabled()) return;
    auto* page = _uiCard.get();
    if (!page) return;
    if (_isUsed) {
        page->ChangeDeckCard(this);
    } else {
        SetCardMode(false, true);
        page->SetSelectMode();
    }
}

bool DeckCardSlot::OnDragDropRelease(engine::GameObject* surface) {
    auto* other = surface ? surface->GetComponent<DeckCardSlot>() : nullptr;
    auto* page = _uiCard.get();
    if (!other || other == this || !page) return false;
    if (_isUsed && other->_isUsed) {
        page->ChangeDeckCardIndex(other, this);
    } else if (_isUsed) {
        page->ChangeDeckCard(this, other, true);
    } else if (other->_isUsed) {
        page->ChangeDeckCard(other, this, false);
    } else {
        SetCardMode(false, true);
        page->SetSelectMode();
    }
    return true;
}

void DeckCardSlot::MoveCard(engine::Vector3 startPosition, engine::Vector3 endPosition, float duration,
                            engine::GameObject* targetParent) {
    // Above the lists during the flight, and out of the holder or container it left, which the
    // page may empty before the tile lands.
    if (auto* root = gui::DragDropRoot::Root())
        gameObject()->SetParent(root->gameObject(), true);
    else if (auto* page = _uiCard.get())
        gameObject()->SetParent(page->gameObject(), true);
    _targetParent = targetParent;
    auto* tween = _tp.get();
    if (!tween) {
        OnTweenPositionFinished();
        return;
    }
    tween->worldSpace = true;
    tween->from = startPosition;
    tween->to = endPosition;
    tween->duration = duration;
    engine::Ref<DeckCardSlot> self(this);
    tween->SetOnFinished([self] {
        if (auto* s = self.get()) s->OnTweenPositionFinished();
    });
    tween->ResetToBeginning();
    tween->PlayForward();
}

void DeckCardSlot::OnTweenPositionFinished() {
    if (auto* tween = _tp.get()) {
        tween->SetOnFinished([] {});
        tween->worldSpace = false;
    }
    if (auto* parent = _targetParent.get()) {
        gameObject()->SetParent(parent, false);
        transform().SetLocalPosition({0, 0, 0});
    }
    SetActiveUsedComponents();
    SetActiveCardModeComponent();
}

void DeckCardSlot::SetUnusedCardToUsed() {
    _isNew = false;
    SetShown(_goNewCard, false);
    if (auto* context = GameContext::Instance()) context->RemoveUnusedNewCard(Code());
}
