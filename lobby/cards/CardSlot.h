#pragma once

#include "data/DeckUnit.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class CardLevelEffect;
class TibLabelParser;

// The small read-only tile of the profile popups: a card with an optional level.
class CardSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "CardSlot";

    // lv 0 shows no level (and the info opens at level 1).
    void SetInfo(const DeckUnit& deckUnit, int lv);
    void OnClickedShowCardInfo();

    engine::Ref<gui::Sprite> _sprCardImage;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<gui::Label> _lbLv;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;
    DeckUnit _deckUnit;
    int _lv = 1;
};
