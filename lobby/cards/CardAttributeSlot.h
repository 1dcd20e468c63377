#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui
class KorrinCardStatFeature;
class TibColorChanger;
class TibLabelParser;

// One stat row of the card info popup: the stat's icon, name and value at the shown level, and
// the next level's value when the card can go up and the value changes.
class CardAttributeSlot : public engine::Component {
public:
    void SetInfo(const KorrinCardStatFeature& statFeature, int level, bool isUpgradable, bool isEvenRow);

    // A stat value as the card screens print it: PF figures in percent, CR in hundredths ("1.50"),
    // cost as a whole number.
    static std::string ValueText(const std::string& attribute, int value);

    engine::Ref<gui::Sprite> _sprInfoImg;
    engine::Ref<TibLabelParser> _lpInfoName;
    engine::Ref<gui::Label> _lbInfoValue;
    engine::Ref<engine::GameObject> _goUpgradeNoti;
    engine::Ref<gui::Label> _lbUpgradedValue;
    engine::Ref<TibColorChanger> _ccSlotBgColor;
};
