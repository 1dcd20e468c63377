#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Grid;
class Label;
class Sprite;
}  // namespace gui
class CardLevelEffect;
class LocalData_CARD;
class LocalMetaData_CARD;
class TibColorChanger;
class TibLabelChangerParser;
class TibLabelParser;
class TibSpriteChanger;
class TibSwitch;

// One card in full: picture, name, level, cost, rank, target, one row per stat and the effect
// text with the level's figures. The own-card form adds the copies toward the next level, the
// upgrade price and the use and upgrade actions; the read-only form shows a card at a level.
class PopupTacticCardInfo : public UIFullScreenPopup {
public:
    using Delegator = std::function<void()>;
    static constexpr const char* kTemplate = "PopupTacticCardInfo";

    static PopupTacticCardInfo* Create(const LocalMetaData_CARD& cardAsset, const LocalData_CARD& ownInfo,
                                       Delegator useCardDelegator, Delegator upgradeCardDelegator,
                                       bool isAccumulate = false, bool hasDimmedLayer = true);
    static PopupTacticCardInfo* Create(const LocalMetaData_CARD& cardAsset, int lv, bool isAccumulate = true,
                                       bool hasDimmedLayer = true);

    void SetInfo(const LocalMetaData_CARD& cardAsset, const LocalData_CARD& ownInfo,
                 Delegator useCardDelegator, Delegator upgradeCardDelegator);
    void SetInfo(const LocalMetaData_CARD& cardAsset, int lv);

    static bool IsUpgradable(const LocalMetaData_CARD& cardAsset, const LocalData_CARD& ownInfo);
    void SetCardBasicInfo(const LocalMetaData_CARD& cardAsset, int lv, bool isUpgradable);
    void SetCardGrowthInfo(const LocalMetaData_CARD& cardAsset, const LocalData_CARD& ownInfo);
    void SetCardLv(int lv);
    void SetCardType(const LocalMetaData_CARD& cardAsset);
    void SetCardTarget(const LocalMetaData_CARD& cardAsset);
    void SetCardAttributeSlots(const LocalMetaData_CARD& cardAsset, int lv, bool isUpgradable);
    void SetCardDescr(const LocalMetaData_CARD& cardAsset, int lv);
    void SetUpgradePrice(const LocalMetaData_CARD& cardAsset, int currentLv);
    // The effect text of a card at a level: its format filled with the level's figures, or the raw
    // format when it does not fit them.
    static std::string DescriptionOf(const LocalMetaData_CARD& cardAsset, int lv);

    void OnClickedUse();
    void OnClickedUpgrade();

    engine::Ref<TibLabelParser> _lpTitleCardName;
    engine::Ref<TibLabelChangerParser> _lcpCardTarget;
    engine::Ref<TibColorChanger> _ccCardTarget;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<TibLabelParser> _lpPictureName;
    engine::Ref<TibLabelParser> _lpCardLv;
    engine::Ref<TibLabelChangerParser> _lcpCardType;
    engine::Ref<TibSpriteChanger> _sprChangerTypeBG;
    engine::Ref<gui::Label> _lbCardDescription;
    engine::Ref<gui::Label> _lbCardCount;
    engine::Ref<gui::Label> _lbMaxLvCardCount;
    engine::Ref<gui::Label> _lbUpgradePrice1;
    engine::Ref<gui::Label> _lbUpgradePrice2;
    engine::Ref<gui::Sprite> _sprCardImage;
    engine::Ref<gui::Sprite> _sprExpGauge;
    engine::Ref<gui::Sprite> _sprUpgradable;
    engine::Ref<gui::Grid> _gridCardInfo;
    engine::Ref<TibSwitch> _switchIsMaxLv;
    engine::Ref<TibSwitch> _switchButton;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<engine::GameObject> _goCardCountParent;
    std::string _goCardAttributeSlot = "CardAttributeSlot";

    Delegator _useCardDelegator;
    Delegator _upgradeCardDelegator;
};
