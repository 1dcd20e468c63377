/*
 * Holds callbacks under increasing ids and runs them in the order they were added.
 */
#include "engine/gui/CallbackList.h"

#include <algorithm>

#include "engine/Engine.h"

namespace gui {

int CallbackList::Add(Callback callback, bool oneShot) {
    // An empty callback is not stored and yields 0 instead of an id.
    if (!callback) return 0;
    int id = nextId_++;
    entries_.push_back({id, std::move(callback), oneShot});
    return id;
}

int CallbackList::Set(Callback callback) {
    entries_.clear();
    return Add(std::move(callback));
}

bool CallbackList::Remove(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

void CallbackList::Execute() {
    if (entries_.empty()) return;
    // Running from a copy lets handlers change the list; one added meanwhile waits for the next
    // Execute. One-shots leave before any handler runs, so a nested Execute does not repeat them.
    std::vector<Entry> run = entries_;
    for (auto& e : run)
        if (e.oneShot) Remove(e.id);
    for (auto& e : run) {
        // A handler may have taken a later one out of the list; that one no longer runs.
        if (!e.oneShot &&
            std::none_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; }))
            continue;
        engine::Engine::Guard("gui", "callback", e.callback);
    }
}

}  // namespace gui
