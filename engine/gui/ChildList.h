#pragma once

#include <functional>
#include <vector>

#include "engine/Transform.h"

namespace gui {

// How a layout orders the children it places.
enum class ChildSorting { None, Alphabetic, Horizontal, Vertical, Custom };

// The children of `parent` a layout places, in its order: destroyed ones skipped, inactive ones
// too when asked; the sort is stable, so equal children keep their sibling order.
std::vector<engine::Transform*> SortedChildren(
    const engine::Transform& parent, bool hideInactive, ChildSorting sorting,
    const std::function<int(engine::Transform*, engine::Transform*)>& custom);

}  // namespace gui
