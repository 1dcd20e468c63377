/*
 * Turns a card's row and level into a switch case name.
 */
#include "match/CardLevelEffect.h"

#include "core/GameConstant.h"
#include "data/LocalMetaData_CARD.h"
#include "ui/TibSwitch.h"

// Levels 5 to 9 share one case: level 7 with the instant-asset attribute gives "super_5", without
// it "normal_5".
std::string CardLevelEffect::CaseFor(const LocalMetaData_CARD* row, int lv) {
    if (lv < 5 || !row) return {};
    std::string look = row->HasType(GameConstant::instantAssetAttr) ? "super_" : "normal_";
    if (lv <= 9) return look + "5";
    if (lv == 10) return look + "10";
    return look;
}

void CardLevelEffect::SetEffect(const LocalMetaData_CARD* row, int lv) {
    if (TibSwitch* sw = _switch.get()) sw->SetCase(CaseFor(row, lv));
}
