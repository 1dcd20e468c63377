#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class LocalMetaData_CARD;
class TibLabelParser;
class TibSpriteChanger;

// A card the player does not own yet, on the card page, at its level-1 cost.
class FindableDeckCardSlot : public engine::Component {
public:
    static constexpr const char* kTemplate = "FindableDeckCardSlot";

    void SetInfo(const LocalMetaData_CARD& cardAsset);
    // The read-only card info at level 1.
    void OnClickedShowCardInfo();
    const LocalMetaData_CARD* CardAsset() const { return _cardAsset.get(); }

    engine::Ref<gui::Sprite> _sprCardImage;
    engine::Ref<gui::Label> _lbCost;
    engine::Ref<TibLabelParser> _lpCardName;
    engine::Ref<TibSpriteChanger> _posSpriteChanger;

private:
    std::shared_ptr<const LocalMetaData_CARD> _cardAsset;
};
