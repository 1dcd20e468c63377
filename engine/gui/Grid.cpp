/*
 * Places the children of a grid in cells. Reposition takes the sorted list from GetChildList,
 * computes the targets, shifts them for the pivot and only then moves the children, directly or by
 * a spring. It runs from Start, from Update when repositionNow is set, and when children are added
 * or removed. The index lookups use the same list, so an index follows layout order.
 */
#include "engine/gui/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/gui/Panel.h"
#include "engine/gui/SpringPosition.h"
#include "engine/gui/WidgetTools.h"

namespace gui {

std::vector<engine::Transform*> Grid::GetChildList() const {
    return SortedChildren(transform(), hideInactive, sorting, onCustomSort);
}

engine::Transform* Grid::GetChild(int index) const {
    auto list = GetChildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

int Grid::GetIndex(engine::Transform* t) const {
    auto list = GetChildList();
    auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Grid::AddChild(engine::Transform* t, bool sort) {
    if (!t) return;
    t->SetParent(&transform(), false);
    if (sort) Reposition();
}

bool Grid::RemoveChild(engine::Transform* t) {
    if (!t || t->Parent() != &transform()) return false;
    t->SetParent(nullptr, true);
    Reposition();
    return true;
}

void Grid::Start() {
    // Reposition sets this flag too, so a layout made before Start is not repeated here.
    if (!initDone_) {
        initDone_ = true;
        Reposition();
    }
}

void Grid::Update() {
    if (repositionNow) Reposition();
}

void Grid::Reposition() {
    // Cleared before the work, so an onReposition handler can set it again to get another layout
    // at the next update.
    repositionNow = false;
    initDone_ = true;
    auto list = GetChildList();
    std::vector<Vector3> targets;
    targets.reserve(list.size());
    int x = 0, y = 0, maxX = 0, maxY = 0;
    for (engine::Transform* t : list) {
        Vector3 p = t->LocalPosition();
        if (arrangement == Arrangement::CellSnap) {
            // With cellWidth 200 a child at x = 290 goes to round(1.45) * 200 = 200. A cell size
            // of zero or less leaves that axis as it is.
            if (cellWidth > 0) p.x = std::round(p.x / cellWidth) * cellWidth;
            if (cellHeight > 0) p.y = std::round(p.y / cellHeight) * cellHeight;
        } else if (arrangement == Arrangement::Horizontal) {
            p = {cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), p.z};
        } else {
            // For columns x counts down the line and y counts the lines, so the two swap axes.
            p = {cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), p.z};
        }
        targets.push_back(p);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // With maxPerLine 3 the fourth child gets x = 0, y = 1; with 0 the line never breaks.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (arrangement != Arrangement::CellSnap && pivot != Pivot::TopLeft && !list.empty()) {
        Vector2 po = PivotOffsetOf(pivot);
        // These are the highest indices, not counts, so the shift spans cell origins: three
        // columns of 200 with po.x = 0.5 move left by 2 * 200 * 0.5 = 200.
        float cols = static_cast<float>(arrangement == Arrangement::Horizontal ? maxX : maxY);
        float rows = static_cast<float>(arrangement == Arrangement::Horizontal ? maxY : maxX);
        float fx = cellWidth * cols * po.x;
        float fy = cellHeight * rows * (po.y - 1.0f);
        for (auto& p : targets) {
            p.x -= fx;
            p.y -= fy;
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (animateSmoothly && IsActiveAndEnabled()) {
            SpringPosition::Begin(list[i]->gameObject(), targets[i], 15)->ignoreTimeScale = true;
        } else {
            // A spring left over from an animated layout could pull the child away from the
            // position set next.
            if (auto* sp = list[i]->gameObject()->GetComponent<SpringPosition>()) sp->SetEnabled(false);
            list[i]->SetLocalPosition(targets[i]);
        }
    }
    if (keepWithinPanel) ConstrainWithinPanel();
    onReposition.Execute();
}

void Grid::ConstrainWithinPanel() {
    Panel* panel = Panel::Find(&transform());
    if (!panel) return;
    Bounds b = WidgetTools::CalculateRelativeWidgetBounds(&panel->transform(), &transform());
    Vector3 offset = panel->CalculateConstrainOffset(XY(b.Min()), XY(b.Max()));
    if (offset.Magnitude() > 0.001f) transform().SetLocalPosition(transform().LocalPosition() + offset);
}

}  // namespace gui
