/*
 * Fills a popup with the details of one card, in one of two forms. Each Create opens the popup and
 * passes its arguments to the matching SetInfo, and both SetInfo forms share SetCardBasicInfo for
 * the picture, texts, stat rows and badge. The own-card form goes on to SetCardGrowthInfo, which
 * uses the card's progress and the selected deck to choose the buttons. The read-only form clears
 * both delegators and hides the copy count. The click handlers run whatever delegators the last
 * SetInfo stored.
 */
#include "lobby/cards/PopupTacticCardInfo.h"

#include <vector>

#include "core/DataParser.h"
#include "core/SoundPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaData_CARD.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "lobby/cards/CardAttributeSlot.h"
#include "lobby/cards/CardProgress.h"
#include "lobby/shell/LobbyWidgets.h"
#include "match/boards/CardLevelEffect.h"
#include "ui/PopupManager.h"
#include "ui/TibColorChanger.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibLabelParser.h"
#include "ui/TibSpriteChanger.h"
#include "ui/TibSwitch.h"

using namespace lobbyui;

namespace {

void PlaySound(SoundPlayer::SOUND sound) {
    if (auto* player = SoundPlayer::Instance()) player->Play(sound);
}

}  // namespace

// Returns null when there is no popup manager or when the created object has no
// PopupTacticCardInfo.
PopupTacticCardInfo* PopupTacticCardInfo::Create(const LocalMetaData_CARD& cardAsset,
                                                 const LocalData_CARD& ownInfo, Delegator useCardDelegator,
                                                 Delegator upgradeCardDelegator, bool isAccumulate,
                                                 bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupTacticCardInfo* made = nullptr;
    // The delegators are moved out of the parameters through the reference capture, so the lambda
    // can hand them over only once and must run before Create returns.
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupTacticCardInfo>();
        if (made)
            made->SetInfo(cardAsset, ownInfo, std::move(useCardDelegator), std::move(upgradeCardDelegator));
    });
    return made;
}

PopupTacticCardInfo* PopupTacticCardInfo::Create(const LocalMetaData_CARD& cardAsset, int lv,
                                                 bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupTacticCardInfo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupTacticCardInfo>();
        if (made) made->SetInfo(cardAsset, lv);
    });
    return made;
}

void PopupTacticCardInfo::SetInfo(const LocalMetaData_CARD& cardAsset, const LocalData_CARD& ownInfo,
                                  Delegator useCardDelegator, Delegator upgradeCardDelegator) {
    _useCardDelegator = std::move(useCardDelegator);
    _upgradeCardDelegator = std::move(upgradeCardDelegator);
    const bool upgradable = IsUpgradable(cardAsset, ownInfo);
    SetCardBasicInfo(cardAsset, ownInfo.level, upgradable);
    SetCardGrowthInfo(cardAsset, ownInfo);
}

// With no player record there is no progress to show: the stat rows are told the card is not
// upgradable and the button switch goes to None.
void PopupTacticCardInfo::SetInfo(const LocalMetaData_CARD& cardAsset, int lv) {
    _useCardDelegator = nullptr;
    _upgradeCardDelegator = nullptr;
    SetCardBasicInfo(cardAsset, lv, false);
    SetShown(_goCardCountParent, false);
    SetCase(_switchButton, "None");
}

// Reads the same CardProgress result as SetCardGrowthInfo, so the stat rows and the upgrade button
// agree about the card.
bool PopupTacticCardInfo::IsUpgradable(const LocalMetaData_CARD& cardAsset, const LocalData_CARD& ownInfo) {
    return CardProgress::Of(cardAsset, ownInfo).upgradable;
}

// The level decides the cost, the stat rows, the effect text and the badge, so all of them must
// get the same lv. It is not range-checked here; DescriptionOf makes its own check.
void PopupTacticCardInfo::SetCardBasicInfo(const LocalMetaData_CARD& cardAsset, int lv, bool isUpgradable) {
    SetSpriteName(_sprCardImage, cardAsset.ImageName);
    SetId(_lpTitleCardName, cardAsset.Name);
    SetId(_lpPictureName, cardAsset.Name);
    SetText(_lbCost, CostText(cardAsset.GetCost(lv)));
    SetCardLv(lv);
    SetCardType(cardAsset);
    SetCardTarget(cardAsset);
    SetCardAttributeSlots(cardAsset, lv, isUpgradable);
    SetCardDescr(cardAsset, lv);
    if (auto* badge = _levelEffect.get()) badge->SetEffect(&cardAsset, lv);
    SetShown(_goSuperEff, cardAsset.HasType(GameConstant::instantAssetAttr));
}

// The wording around the number comes from the label parser's own format; only the level is
// supplied here.
void PopupTacticCardInfo::SetCardLv(int lv) {
    auto* lp = _lpCardLv.get();
    if (!lp) return;
    if (auto* label = lp->GetLabel()) label->SetText(engine::Format(lp->GetLabelFormat(), lv));
}

// Index 0 is both the regular type and the fallback for a card with neither attribute; an instant
// card gets 1. The same index picks the label and, padded to two digits, the background sprite, so
// an instant card uses the sprite named 01.
void PopupTacticCardInfo::SetCardType(const LocalMetaData_CARD& cardAsset) {
    int index = 0;
    if (cardAsset.HasType(GameConstant::regularAssetAttr))
        index = 0;
    else if (cardAsset.HasType(GameConstant::instantAssetAttr))
        index = 1;
    if (auto* lcp = _lcpCardType.get()) lcp->SetLabel(index);
    if (auto* sc = _sprChangerTypeBG.get()) sc->SetSprite(engine::ZeroPad(index, 2));
}

// The attribute for all is tested first, so a card that also has the batter or pitcher attribute
// still gets index 2. A card with none of the three falls back to 0, the batter index. Label and
// colour share the index, so their lists must keep the same order.
void PopupTacticCardInfo::SetCardTarget(const LocalMetaData_CARD& cardAsset) {
    int index = 0;
    if (cardAsset.HasType(GameConstant::allAssetAttr))
        index = 2;
    else if (cardAsset.HasType(GameConstant::batterAssetAttr))
        index = 0;
    else if (cardAsset.HasType(GameConstant::pitcherAssetAttr))
        index = 1;
    if (auto* lcp = _lcpCardTarget.get()) lcp->SetLabel(index);
    if (auto* cc = _ccCardTarget.get()) cc->SetColor(index);
}

void PopupTacticCardInfo::SetCardAttributeSlots(const LocalMetaData_CARD& cardAsset, int lv,
                                                bool isUpgradable) {
    auto* grid = _gridCardInfo.get();
    if (!grid) return;
    // Rows of the card shown before must go, since SetInfo can be called again on the same popup.
    ClearChildren(grid->gameObject());
    const auto features = cardAsset.GetStatFeatures();
    for (size_t i = 0; i < features.size(); ++i) {
        auto* go = engine::Resources::Instantiate(_goCardAttributeSlot, grid->gameObject());
        if (!go) continue;
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        // The last argument changes every two rows: features 0 and 1 get false, 2 and 3 get true,
        // 4 and 5 get false again. For i = 5, 5 / 2 is 2 and 2 % 2 is 0.
        if (auto* row = go->GetComponent<CardAttributeSlot>())
            row->SetInfo(features[i], lv, isUpgradable, (i / 2) % 2 == 1);
    }
    grid->Reposition();
}

std::string PopupTacticCardInfo::DescriptionOf(const LocalMetaData_CARD& cardAsset, int lv) {
    auto* parser = DataParser::Instance();
    // Without a parser the string id itself serves as the text.
    std::string format = parser ? parser->GetStringById(cardAsset.ActiveString) : cardAsset.ActiveString;
    // This check must stay ahead of the lookup below, which uses lv - 1 as an index: level 1 reads
    // entry 0 and level 3 reads entry 2. Outside the range the text is returned with its
    // placeholders unfilled.
    if (cardAsset.PF[0].empty() || lv < 1 || lv > LocalMetaData_CARD::kMaxLevel) return format;
    std::vector<engine::FormatArg> args;
    for (int figure : cardAsset.PF[static_cast<size_t>(lv - 1)]) args.emplace_back(figure);
    std::string out;
    // The text comes from the string table: one that asks for more figures than the card has
    // falls back to the raw text rather than showing a half-filled one.
    if (!engine::FormatArgs(out, format, args)) {
        engine::Log::Error("Exception");
        return format;
    }
    return out;
}

void PopupTacticCardInfo::SetCardDescr(const LocalMetaData_CARD& cardAsset, int lv) {
    SetText(_lbCardDescription, DescriptionOf(cardAsset, lv));
}

// The price is the one for leaving currentLv, so level 1 reads Price_AP[0]. Outside 1 to
// kLevelSteps there is no such price, and both labels keep their earlier text.
void PopupTacticCardInfo::SetUpgradePrice(const LocalMetaData_CARD& cardAsset, int currentLv) {
    if (currentLv < 1 || currentLv > LocalMetaData_CARD::kLevelSteps) return;
    const std::string price = std::to_string(cardAsset.Price_AP[static_cast<size_t>(currentLv - 1)]);
    SetText(_lbUpgradePrice1, price);
    SetText(_lbUpgradePrice2, price);
}

void PopupTacticCardInfo::SetCardGrowthInfo(const LocalMetaData_CARD& cardAsset,
                                            const LocalData_CARD& ownInfo) {
    auto* inventory = LocalInventory::Instance();
    auto* deck = inventory ? inventory->GetDataAs<LocalData_DeckInfo>(
                                 LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset))
                           : nullptr;
    // Without an inventory or a deck record the card counts as outside the deck, so the use button
    // is offered.
    const bool inDeck = deck && deck->ExistDeck(cardAsset.AssetCode);
    const CardProgress p = CardProgress::Of(cardAsset, ownInfo);
    SetShown(_goCardCountParent, true);
    // At the top level only the plain count is shown, and the return skips the gauge and the
    // price.
    if (p.isMaxLv) {
        SetCase(_switchIsMaxLv, "maxLv");
        SetText(_lbMaxLvCardCount, std::to_string(p.cur));
        SetCase(_switchButton, inDeck ? "None" : "Use");
        return;
    }
    SetCase(_switchIsMaxLv, "noMaxLv");
    SetText(_lbCardCount, p.CountText());
    // The upgrade mark and the gauge exclude each other: one is shown exactly when the other is
    // hidden.
    SetShown(_sprUpgradable, p.upgradable);
    SetShown(_sprExpGauge, !p.upgradable);
    if (p.upgradable) {
        SetUpgradePrice(cardAsset, ownInfo.level);
        // Being in the deck takes away the use action, not the upgrade. An upgradable card gets
        // OnlyUpgrade inside the deck and UseUpgrade outside it; other cards get None inside and
        // Use outside.
        SetCase(_switchButton, inDeck ? "OnlyUpgrade" : "UseUpgrade");
    } else {
        SetFill(_sprExpGauge, p.fill);
        SetCase(_switchButton, inDeck ? "None" : "Use");
    }
}

// The action runs while this popup is still open, and the removal follows even when no action was
// given.
void PopupTacticCardInfo::OnClickedUse() {
    PlaySound(SoundPlayer::SOUND::CLICK);
    if (_useCardDelegator) _useCardDelegator();
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup();
}

// Unlike OnClickedUse, this handler does not remove the popup itself.
void PopupTacticCardInfo::OnClickedUpgrade() {
    PlaySound(SoundPlayer::SOUND::CLICK);
    // A copy: the action opens a popup that replaces this one.
    Delegator upgrade = _upgradeCardDelegator;
    if (upgrade) upgrade();
}
