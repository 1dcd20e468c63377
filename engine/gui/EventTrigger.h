#pragma once

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

// The handler lists a scene builder binds to an object's input events, the way an editor
// would. The touch and its delta are EventSystem::CurrentTouch() while a handler runs.
class EventTrigger : public engine::Component, public EventReceiver {
public:
    CallbackList onHoverOver, onHoverOut;
    CallbackList onPress, onRelease;
    CallbackList onSelect, onDeselect;
    CallbackList onClick, onDoubleClick;
    CallbackList onDragStart, onDrag, onDragEnd;
    CallbackList onDragOver, onDragOut, onDrop;

    // The trigger whose handlers are running (null otherwise).
    static EventTrigger* current;

    // Gets or adds the trigger of an object.
    static EventTrigger* Get(engine::GameObject* go);

    void OnHover(bool over) override { Run(over ? onHoverOver : onHoverOut); }
    void OnPress(bool pressed) override { Run(pressed ? onPress : onRelease); }
    void OnSelect(bool selected) override { Run(selected ? onSelect : onDeselect); }
    void OnClick() override { Run(onClick); }
    void OnDoubleClick() override { Run(onDoubleClick); }
    void OnDragStart() override { Run(onDragStart); }
    void OnDrag(Vector2) override { Run(onDrag); }
    void OnDragEnd() override { Run(onDragEnd); }
    void OnDragOver(engine::GameObject*) override { Run(onDragOver); }
    void OnDragOut(engine::GameObject*) override { Run(onDragOut); }
    void OnDrop(engine::GameObject*) override { Run(onDrop); }

private:
    void Run(CallbackList& list);
};

}  // namespace gui
