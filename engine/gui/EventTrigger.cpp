/*
 * Finds or adds an object's trigger and runs its handler lists, with `current` naming the trigger
 * whose list is executing.
 */
#include "engine/gui/EventTrigger.h"

#include "engine/GameObject.h"

namespace gui {

EventTrigger* EventTrigger::current = nullptr;

EventTrigger* EventTrigger::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    auto* t = go->GetComponent<EventTrigger>();
    return t ? t : go->AddComponent<EventTrigger>();
}

void EventTrigger::Run(CallbackList& list) {
    // Restoring the previous value, not null, keeps `current` right for an outer handler that set
    // this list off.
    EventTrigger* previous = current;
    current = this;
    list.Execute();
    current = previous;
}

}  // namespace gui
