#pragma once

#include "engine/gui/ChildList.h"

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/GuiMath.h"
#include "engine/gui/Widget.h"

namespace gui {

// Lays its children out in rows of `columns` cells (0: one row), each cell as wide as the
// widest child of its column and as high as the highest of its row, measured by the widgets
// each child holds; `padding` is added on every side of a cell. Rows go down from the object's
// origin (or up), and the whole is moved so that `pivot` falls on the origin.
class Table : public engine::Component {
public:
    enum class Direction { Down, Up };
    using Sorting = ChildSorting;

    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    Pivot pivot = Pivot::TopLeft;
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    Vector2 padding{};
    std::function<int(engine::Transform* a, engine::Transform* b)> onCustomSort;
    CallbackList onReposition;
    bool repositionNow = false;

    std::vector<engine::Transform*> GetChildList() const;
    void Reposition();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool initDone_ = false;
};

}  // namespace gui
