#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace gui {
class ButtonScale;
class Label;
class Sprite;
class Toggle;
class TweenPosition;
}  // namespace gui
class CardLevelEffect;
class DragDropSlot;
class LocalData_CARD;
class LocalMetaData_CARD;
class TibLabelParser;
class TibSpriteChanger;
class TibSwitch;
class UICard;
class UIDragScrollViewVertical;

// A card the player owns, on the card page: a deck tile, an owned-list tile, or the floating card
// of change mode. It shows level, copies toward the next level and the upgrade state, opens the
// card info, starts change mode, runs the upgrade, and carries the drop rules by which deck cards
// are swapped and replaced.
class DeckCardSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "DeckCardSlot";
    static constexpr float kHoldDelay = 0.5f;
    static constexpr float kFlightSeconds = 0.2f;

    // Takes the toggle, the press-scale effect, the drag slot and the drag forwarder from the
    // tile's object and wires the drag: while a tile is dragged it neither toggles, scales nor
    // scrolls the page.
    void Awake() override;
    void SetInfo(bool isUsed, bool isChangeMode, const LocalMetaData_CARD& cardAsset,
                 LocalData_CARD& cardData);
    void SetCardInfo();
    void SetUpgradePrice();
    void SetActiveUsedComponents();
    void SetActiveCardModeComponent();
    void SetUsed(bool isUsed, bool setActiveNow);
    void SetCardMode(bool isChangeMode, bool setActiveNow);

    void OnClickedShowCardInfo();
    void OnClickedUseCard();
    // The upgrade: pays the next step's coins and raises the level. Refused (nothing changes) when
    // the card cannot go up or the player lacks the coins.
    void OnClickedUpgradeCard();
    void OnClickedChange();
    // The drop rule: the tile released over `surface`. True when the drop was taken; false sends
    // the tile back to where it was taken from.
    bool OnDragDropRelease(engine::GameObject* surface);

    void MoveCard(engine::Vector3 startPosition, engine::Vector3 endPosition, float duration,
                  engine::GameObject* targetParent);
    void OnTweenPositionFinished();
    void SetUnusedCardToUsed();
    void ProcessUpgrade(LocalData_CARD& upgradedcard);

    bool IsUsed() const { return _isUsed; }
    bool IsChangeMode() const { return _isChangeMode; }
    bool IsUpgradable() const { return _isUpgradable; }
    const LocalMetaData_CARD* CardAsset() const { return _cardAsset.get(); }
    LocalData_CARD* CardData() const { return _cardData; }
    const std::string& Code() const;
    // The parent the tile was dragged from; set when a drag starts.
    engine::GameObject* PrevParent() const { return _prevParent.get(); }
    void SetPrevParent(engine::GameObject* parent) { _prevParent = parent; }

    bool _isUsed = false;
    engine::Ref<gui::Sprite> _sprCardImage;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<gui::Label> _lbCardCount;
    engine::Ref<gui::Label> _lbMaxLvCardCount;
    engine::Ref<gui::Label> _lbLv;
    engine::Ref<gui::Label> _lbUpgradePrice;
    engine::Ref<gui::Sprite> _sprExpGauge;
    engine::Ref<gui::Sprite> _sprUpgradable;
    engine::Ref<TibSwitch> _switchIsMaxLv;
    engine::Ref<engine::GameObject> _goSelectModeParent;
    engine::Ref<engine::GameObject> _goUsedActivate;
    engine::Ref<engine::GameObject> _goUnusedActivate;
    engine::Ref<engine::GameObject> _goInfoBtn;
    engine::Ref<engine::GameObject> _goUpgradeBtn;
    engine::Ref<CardLevelEffect> _levelEff;
    engine::Ref<engine::GameObject> _goInstantEff;
    engine::Ref<gui::Toggle> _toggleSelectMode;
    engine::Ref<gui::ButtonScale> _btnScale;
    engine::Ref<DragDropSlot> _dragDropSlot;
    engine::Ref<UIDragScrollViewVertical> _dragScrollViewVertical;
    engine::Ref<gui::TweenPosition> _tp;
    engine::Ref<TibSpriteChanger> _posSpriteChanger;
    bool _isNew = false;
    engine::Ref<engine::GameObject> _goNewCard;
    engine::Ref<UICard> _uiCard;

private:
    // Takes the parts from the object once: when it wakes, or when it is filled first (a tile made
    // under a hidden list wakes only when the list is shown again).
    void TakeParts();

    bool _partsTaken = false;
    bool _isChangeMode = false;
    engine::Ref<engine::GameObject> _targetParent;
    engine::Ref<engine::GameObject> _prevParent;
    std::shared_ptr<const LocalMetaData_CARD> _cardAsset;
    LocalData_CARD* _cardData = nullptr;
    bool _isUpgradable = false;
};
