/*
 * Picks the drop parent on each call, so reparentTarget may change anytime.
 */
#include "engine/gui/DragDropContainer.h"

#include "engine/GameObject.h"

namespace gui {

engine::GameObject* DragDropContainer::Target() const {
    return reparentTarget ? reparentTarget.get() : gameObject();
}

}  // namespace gui
