/*
 * Passes callables between threads through a mutex-guarded deque; empty ones are dropped at Post,
 * so Drain can call whatever it takes out.
 */
#include "engine/ActionQueue.h"

#include <exception>

#include "engine/Log.h"

namespace engine {

void ActionQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void ActionQueue::Drain(const std::string& failure) {
    for (;;) {
        std::function<void()> action;
        {
            // The inner scope releases the lock before the call below; std::mutex is not
            // recursive, so an action that posts another would otherwise block itself.
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return;
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(failure + ": " + e.what());
        } catch (...) {
            Log::Error(failure);
        }
    }
}

// An action that is already running has left the queue and is not counted.
std::size_t ActionQueue::Pending() {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

void ActionQueue::Clear() {
    std::lock_guard lock(mutex_);
    actions_.clear();
}

}  // namespace engine
