#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class TibTableRow;

// Stacks its rows downwards: the first stays where it is, each later one hangs below the lowest
// edge of the widgets of the row before, lowered further by its own offset. Hidden rows are
// skipped and take no room.
class TibTable : public engine::Component {
public:
    // Every TibTableRow on a shown object under the table, at any depth, in hierarchy order.
    void SetTableRows();
    void ResetPosition();

    const std::vector<engine::Ref<TibTableRow>>& Rows() const { return _tableRows; }

private:
    std::vector<engine::Ref<TibTableRow>> _tableRows;
    engine::Vector3 _prevRowPosition{};
    float _prevRowSize = 0;
};
