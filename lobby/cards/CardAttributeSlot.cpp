/*
 * Fills one stat row from a stat's list of per-level values: the value at the shown level, and the
 * next level's value only where an upgrade would change it.
 */
#include "lobby/cards/CardAttributeSlot.h"

#include "data/KorrinCardStatFeature.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "ui/TibColorChanger.h"
#include "ui/TibLabelParser.h"

std::string CardAttributeSlot::ValueText(const std::string& attribute, int value) {
    // PF is tested first, so an attribute holding both marks prints as a percentage.
    if (attribute.find("PF") != std::string::npos) return std::to_string(value) + "%";
    if (attribute.find("CR") != std::string::npos) return engine::Format("{0:0.00}", value / 100.0);
    return std::to_string(value);
}

void CardAttributeSlot::SetInfo(const KorrinCardStatFeature& statFeature, int level, bool isUpgradable,
                                bool isEvenRow) {
    const auto& stats = statFeature.stats;
    const int index = level - 1;
    // Levels count from 1: level 3 reads stats[2], and level 0 or one past the list leaves the
    // value empty.
    const bool known = index >= 0 && index < static_cast<int>(stats.size());
    if (auto* lp = _lpInfoName.get()) lp->SetId(statFeature.name.name);
    if (auto* l = _lbInfoValue.get()) l->SetText(known ? ValueText(statFeature.attribute, stats[index]) : "");
    if (auto* cc = _ccSlotBgColor.get()) cc->SetColor(isEvenRow ? 0 : 1);
    if (auto* s = _sprInfoImg.get()) s->SetSpriteName(statFeature.name.imageName);

    const bool hasNext = known && index + 1 < static_cast<int>(stats.size());
    // hasNext comes before the read of stats[index + 1], which would otherwise pass the end.
    const bool showNext = isUpgradable && hasNext && stats[index + 1] != stats[index];
    if (auto* go = _goUpgradeNoti.get()) go->SetActive(showNext);
    if (showNext)
        if (auto* l = _lbUpgradedValue.get()) l->SetText(ValueText(statFeature.attribute, stats[index + 1]));
}
