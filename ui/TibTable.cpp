/*
 * Gathers the rows afresh and places them from top to bottom, carrying each row's position and
 * depth over to the next.
 */
#include "ui/TibTable.h"

#include "engine/GameObject.h"
#include "engine/gui/WidgetTools.h"
#include "ui/TibTableRow.h"

void TibTable::SetTableRows() {
    _tableRows.clear();
    for (TibTableRow* row : gameObject()->GetComponentsInChildren<TibTableRow>(false))
        if (row->gameObject() != gameObject()) _tableRows.emplace_back(row);
}

void TibTable::ResetPosition() {
    SetTableRows();
    for (size_t i = 0; i < _tableRows.size(); ++i) {
        TibTableRow* row = _tableRows[i].get();
        if (!row) continue;
        if (i > 0 && row->gameObject()->ActiveSelf()) row->ResetPosition(_prevRowPosition.y - _prevRowSize);
        _prevRowPosition = row->transform().LocalPosition();
        gui::Bounds b = gui::WidgetTools::CalculateRelativeWidgetBounds(&row->transform());
        // Distance from the row's origin down to its lowest edge: bounds from -30 to 10 have
        // centre -10 and extent 20, giving 30.
        _prevRowSize = b.extents.y - b.center.y;
    }
}
