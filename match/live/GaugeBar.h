#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Grid;
}

// A row of identical slots laid out by a grid, as many as a count, capped at a maximum.
class GaugeBar : public engine::Component {
public:
    void Awake() override;

    // Rebuilds the grid with min(currGauge, _maxGauge) slots.
    void SetInfo(int currGauge);
    int SlotCount() const;

    int _maxGauge = 5;
    // The slot's template, by resource name.
    std::string _goGaugeSlot;

private:
    engine::Ref<gui::Grid> _gaugeGrid;
};
