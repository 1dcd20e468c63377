/*
 * Shows a count as a row of slots by discarding the old slots and creating new ones from a
 * template on every update.
 */
#include "match/live/GaugeBar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/Grid.h"

void GaugeBar::Awake() {
    _gaugeGrid = gameObject()->GetComponent<gui::Grid>();
}

void GaugeBar::SetInfo(int currGauge) {
    auto* grid = _gaugeGrid.get();
    if (!grid) return;
    auto* holder = grid->gameObject();
    // Gone from the layout at once: inactive children take no cell, and they are destroyed at the
    // end of the frame.
    for (int i = 0; i < holder->ChildCount(); ++i) {
        auto* child = holder->GetChild(i);
        child->SetActive(false);
        engine::Destroy(child);
    }
    // With a maximum of 5, a count of 7 gives 5 slots and -2 gives none.
    const int count = std::clamp(currGauge, 0, _maxGauge);
    for (int i = 0; i < count; ++i) {
        auto* slot = engine::Resources::Instantiate(_goGaugeSlot, holder);
        // A failed creation ends the loop; the slots made so far are still laid out.
        if (!slot) break;
        slot->transform().SetLocalScale({1, 1, 1});
        slot->transform().SetLocalPosition({0, 0, 0});
    }
    grid->Reposition();
}

// Skips slots awaiting destruction, so it is correct right after an update.
int GaugeBar::SlotCount() const {
    int n = 0;
    if (auto* grid = _gaugeGrid.get())
        for (int i = 0; i < grid->gameObject()->ChildCount(); ++i)
            if (!grid->gameObject()->GetChild(i)->IsDestroying()) ++n;
    return n;
}
