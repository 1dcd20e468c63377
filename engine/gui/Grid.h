#pragma once

#include "engine/gui/ChildList.h"

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/Widget.h"

namespace gui {

// Lays its children out in cells of a fixed size, in rows (Horizontal) or columns (Vertical) of
// at most maxPerLine, from the top-left cell at the object's origin, the whole moved so that
// `pivot` falls on the origin. CellSnap only rounds each child to the nearest cell.
class Grid : public engine::Component {
public:
    enum class Arrangement { Horizontal, Vertical, CellSnap };
    using Sorting = ChildSorting;

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    int maxPerLine = 0;  // 0: one line
    float cellWidth = 200;
    float cellHeight = 200;
    bool animateSmoothly = false;  // springs the children into place
    bool hideInactive = true;      // inactive children take no cell
    bool keepWithinPanel = false;
    // Custom sorting: negative when a comes before b.
    std::function<int(engine::Transform* a, engine::Transform* b)> onCustomSort;
    CallbackList onReposition;
    // Set to lay out at the next update.
    bool repositionNow = false;

    // The children taking part, in layout order.
    std::vector<engine::Transform*> GetChildList() const;
    engine::Transform* GetChild(int index) const;
    int GetIndex(engine::Transform* t) const;
    void AddChild(engine::Transform* t, bool sort = true);
    bool RemoveChild(engine::Transform* t);
    // Lays the children out now.
    void Reposition();
    void ConstrainWithinPanel();

protected:
    void Start() override;
    void Update() override;

private:
    bool initDone_ = false;
};

}  // namespace gui
