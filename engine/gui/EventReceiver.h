#pragma once

#include <string>

#include "engine/gui/GuiMath.h"
#include "engine/gui/KeyCode.h"

namespace engine {
class GameObject;
}

namespace gui {

// Input events the event system sends to every enabled component of the object they concern.
// A component takes part by deriving from this interface as well as from Component.
// The touch behind the event is EventSystem::CurrentTouch() while the handler runs.
class EventReceiver {
public:
    virtual ~EventReceiver() = default;
    // Pressed (true) or released (false); the release goes to the object that was pressed.
    virtual void OnPress(bool /*pressed*/) {}
    // Released over the pressed object without moving beyond the click threshold.
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    // The mouse pointer entered (true) or left (false) the object.
    virtual void OnHover(bool /*over*/) {}
    // The object became (true) or stopped being (false) the selected one; a press selects.
    virtual void OnSelect(bool /*selected*/) {}
    // The pressed object: movement passed the drag threshold.
    virtual void OnDragStart() {}
    // The dragged object: the pointer moved by `delta` screen pixels (y up).
    virtual void OnDrag(Vector2 /*delta*/) {}
    // The dragged object: the touch was released.
    virtual void OnDragEnd() {}
    // The object under a drag changed: it now lies over (or no longer over) this one.
    virtual void OnDragOver(engine::GameObject* /*dragged*/) {}
    virtual void OnDragOut(engine::GameObject* /*dragged*/) {}
    // The touch was released over this object at the end of a drag of `dragged`.
    virtual void OnDrop(engine::GameObject* /*dragged*/) {}
    virtual void OnScroll(float /*delta*/) {}
    // A key went down while this object was selected.
    virtual void OnKey(KeyCode /*key*/) {}
    // Text typed while this object was selected (UTF-8).
    virtual void OnInput(const std::string& /*text*/) {}
};

}  // namespace gui
