/*
 * Places one divider in the league table: the index gives its height, the flag its look, and its
 * drag handler is tied to the scroll view two parents up.
 */
#include "league/LeagueZoneSlot.h"

#include "engine/GameObject.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Table.h"
#include "league/LeagueUserSlot.h"
#include "ui/TibSwitch.h"

void LeagueZoneSlot::SetInfo(bool up, int index) {
    if (auto* sw = _Switch.get()) {
        if (auto* look = sw->gameObject()->GetChild(up ? 0 : 1))
            if (auto* table = look->GetComponent<gui::Table>()) table->SetEnabled(true);
        sw->SetCase(up ? "up" : "down");
    }
    // Rows run downward, so index 3 puts the line three row heights below the parent's origin.
    gameObject()->transform().SetLocalPosition(
        {0, -LeagueUserSlot::kRowHeight * static_cast<float>(index), 0});
    auto* drag = gameObject()->GetComponent<gui::DragScrollView>();
    auto* parent = gameObject()->Parent();
    auto* grand = parent ? parent->Parent() : nullptr;
    if (drag && grand)
        drag->scrollView = engine::Ref<gui::ScrollView>(grand->GetComponent<gui::ScrollView>());
}
