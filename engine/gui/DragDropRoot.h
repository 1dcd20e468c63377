#pragma once

#include "engine/Component.h"

namespace gui {

// The object dragged items are lifted under while they are dragged (so they draw above the
// lists they come from). The last one enabled is the one in use.
class DragDropRoot : public engine::Component {
public:
    static engine::Transform* Root();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gui
