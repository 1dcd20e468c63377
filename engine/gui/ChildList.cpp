/*
 * Filters a transform's children into a separate list and sorts that list, leaving the siblings'
 * own order untouched.
 */
#include "engine/gui/ChildList.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace gui {

std::vector<engine::Transform*> SortedChildren(
    const engine::Transform& t, bool hideInactive, ChildSorting sorting,
    const std::function<int(engine::Transform*, engine::Transform*)>& onCustomSort) {
    std::vector<engine::Transform*> list;
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* c = t.GetChild(i);
        if (c->gameObject()->IsDestroying()) continue;
        // Tests the child's own switch, so active children of an inactive parent still count.
        if (hideInactive && !c->gameObject()->ActiveSelf()) continue;
        list.push_back(c);
    }
    // Sorts the whole list by a less-than test; None skips this and keeps sibling order.
    auto stable = [&](auto less) { std::stable_sort(list.begin(), list.end(), less); };
    switch (sorting) {
        case ChildSorting::None:
            break;
        case ChildSorting::Alphabetic:
            stable([](engine::Transform* a, engine::Transform* b) {
                return a->gameObject()->Name() < b->gameObject()->Name();
            });
            break;
        case ChildSorting::Horizontal:
            stable([](engine::Transform* a, engine::Transform* b) {
                return a->LocalPosition().x < b->LocalPosition().x;
            });
            break;
        case ChildSorting::Vertical:
            // Larger y comes first, which lists children from top to bottom.
            stable([](engine::Transform* a, engine::Transform* b) {
                return a->LocalPosition().y > b->LocalPosition().y;
            });
            break;
        case ChildSorting::Custom:
            // A negative result puts a ahead of b, so -1 for (a, b) lists a first. Without a
            // callback the sibling order stands.
            if (onCustomSort)
                stable([&](engine::Transform* a, engine::Transform* b) { return onCustomSort(a, b) < 0; });
            break;
    }
    return list;
}

}  // namespace gui
