#pragma once

#include "engine/Component.h"

namespace gui {

// A drop surface that keeps what is dropped on it: the item moves under `reparentTarget` (this
// object when unset), and a grid or table there lays it out.
class DragDropContainer : public engine::Component {
public:
    engine::Ref<engine::GameObject> reparentTarget;
    engine::GameObject* Target() const;
};

}  // namespace gui
