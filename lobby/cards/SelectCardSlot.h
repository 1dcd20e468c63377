/*
 * Declares a slot that holds a card row and an optional player record and turns them into texts, a
 * gauge and a highlight. SetCard has to come before SetCardInfo, which reads what it stored.
 */
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class CardLevelEffect;
class LocalData_CARD;
class LocalMetaData_CARD;
class PopupSelectCard;
class TibLabelParser;
class TibSpriteChanger;
class TibSwitch;

// One card of the card chooser: the card at the player's level (or not owned), selectable.
class SelectCardSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "SelectCardSlot";

    // The card row and the player's record (null when the player has none).
    void SetCard(std::shared_ptr<const LocalMetaData_CARD> cardAsset, LocalData_CARD* ownInfo);
    void SetInfo(bool isUsed, bool isChangeMode, std::shared_ptr<const LocalMetaData_CARD> cardAsset,
                 LocalData_CARD* ownInfo);
    // Changes nothing while no card row is set.
    void SetCardInfo();
    void SetSelected(bool selected);
    void OnClickCard();
    void OnClickedShowCardInfo();

    // Null until a card row is set. The pointer is borrowed, so a caller must not keep it beyond
    // the slot's own hold on the row.
    const LocalMetaData_CARD* CardAsset() const { return _cardAsset.get(); }
    LocalData_CARD* OwnInfo() const { return _ownInfo; }

    // Set by the popup that makes the slot; without it a click only plays its sound.
    engine::Ref<PopupSelectCard> _popup;
    engine::Ref<gui::Sprite> _sprCardImage;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<gui::Label> _lbCardCount;
    engine::Ref<gui::Label> _lbMaxLvCardCount;
    engine::Ref<gui::Label> _lbLv;
    engine::Ref<gui::Sprite> _sprExpGauge;
    engine::Ref<gui::Sprite> _sprUpgradable;
    engine::Ref<TibSwitch> _switchIsMaxLv;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;
    engine::Ref<TibSpriteChanger> _posSpriteChanger;
    engine::Ref<TibSwitch> _switchSelected;
    engine::Ref<engine::GameObject> _goDeactive;

private:
    // Shared ownership keeps the row alive for as long as the slot shows it.
    std::shared_ptr<const LocalMetaData_CARD> _cardAsset;
    // Borrowed and never freed here, so the record has to stay alive while the slot can still read
    // it.
    LocalData_CARD* _ownInfo = nullptr;
};
