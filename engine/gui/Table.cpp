/*
 * Arranges child objects in a grid in two passes: the first measures the children to find column
 * widths and row heights, the second moves each child into its cell. Reposition does all the work;
 * Start runs it once unless it has already run, and LateUpdate runs it when repositionNow is set.
 */
#include "engine/gui/Table.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/gui/Panel.h"
#include "engine/gui/WidgetTools.h"

namespace gui {

std::vector<engine::Transform*> Table::GetChildList() const {
    return SortedChildren(transform(), hideInactive, sorting, onCustomSort);
}

void Table::Start() {
    if (!initDone_) {
        initDone_ = true;
        Reposition();
    }
}

void Table::LateUpdate() {
    if (repositionNow) Reposition();
}

void Table::Reposition() {
    // Cleared before the work, so a request made by an onReposition callback survives until the
    // next LateUpdate.
    repositionNow = false;
    initDone_ = true;
    auto list = GetChildList();
    if (list.empty()) {
        onReposition.Execute();
        return;
    }
    const int cols = columns > 0 ? columns : static_cast<int>(list.size());
    // Rounds up: 7 children in 3 columns need 3 rows. The list is not empty here, so cols is at
    // least 1.
    const int rows = (static_cast<int>(list.size()) + cols - 1) / cols;
    // Each child's widget box relative to its own origin, in the table's units.
    std::vector<Bounds> boxes;
    boxes.reserve(list.size());
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        Bounds b = WidgetTools::CalculateRelativeWidgetBounds(&transform(), list[i]);
        // Leaves the box's offset from the child's own origin, which stays valid when the child is
        // moved below.
        b.center -= list[i]->LocalPosition();
        boxes.push_back(b);
        colWidth[i % cols] = std::max(colWidth[i % cols], b.Size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], b.Size().y);
    }
    std::vector<float> colStart(cols, 0), rowStart(rows, 0);
    // Each cell has padding on both sides: widths 40 and 60 with padding 5 start at 0 and 50, for
    // a total of 120.
    for (int c = 1; c < cols; ++c) colStart[c] = colStart[c - 1] + colWidth[c - 1] + 2 * padding.x;
    for (int r = 1; r < rows; ++r) rowStart[r] = rowStart[r - 1] + rowHeight[r - 1] + 2 * padding.y;
    float totalW = colStart[cols - 1] + colWidth[cols - 1] + 2 * padding.x;
    float totalH = rowStart[rows - 1] + rowHeight[rows - 1] + 2 * padding.y;
    Vector2 align = PivotOffsetOf(cellAlignment);
    Vector2 po = PivotOffsetOf(pivot);
    // The table's content spans x 0..totalW and y -totalH..0 (down) or 0..totalH (up); the pivot
    // point of that box goes to the origin.
    float shiftX = -totalW * po.x;
    // With a height of 100 and po.y at 0.5 the shift is 50 going down and -50 going up; either way
    // the content spans -50 to 50.
    float shiftY = direction == Direction::Down ? totalH * (1.0f - po.y) : -totalH * po.y;
    for (size_t i = 0; i < list.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        const Bounds& b = boxes[i];
        Vector3 mn = b.Min(), mx = b.Max(), size = b.Size();
        Vector3 p = list[i]->LocalPosition();
        // align.x shares out the spare width: a child 40 wide in a column of 60 moves in by 10 at
        // 0.5.
        float left = colStart[c] + padding.x + (colWidth[c] - size.x) * align.x;
        p.x = left - mn.x + shiftX;
        if (direction == Direction::Down) {
            // Going down, y is negative and the child is placed by its top edge, so the spare
            // height is weighted by 1 - align.y.
            float top = -(rowStart[r] + padding.y) - (rowHeight[r] - size.y) * (1.0f - align.y);
            p.y = top - mx.y + shiftY;
        } else {
            float bottom = rowStart[r] + padding.y + (rowHeight[r] - size.y) * align.y;
            p.y = bottom - mn.y + shiftY;
        }
        list[i]->SetLocalPosition(p);
    }
    if (keepWithinPanel)
        if (Panel* panel = Panel::Find(&transform())) {
            // Measured again because the children have moved; the correction then shifts the table
            // as a whole.
            Bounds b = WidgetTools::CalculateRelativeWidgetBounds(&panel->transform(), &transform());
            Vector3 offset = panel->CalculateConstrainOffset(XY(b.Min()), XY(b.Max()));
            if (offset.Magnitude() > 0.001f)
                transform().SetLocalPosition(transform().LocalPosition() + offset);
        }
    onReposition.Execute();
}

}  // namespace gui
