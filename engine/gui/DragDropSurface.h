#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

// Marks an object items may be dropped on; `onDrop` receives each item dropped on it.
class DragDropSurface : public engine::Component, public EventReceiver {
public:
    std::function<void(engine::GameObject* item)> onDrop;
    void OnDrop(engine::GameObject* item) override {
        if (onDrop) onDrop(item);
    }
};

}  // namespace gui
