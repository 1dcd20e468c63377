#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// A locked queue of actions: any thread adds, one thread drains. Draining holds the lock only to
// take an action; the action runs outside it, so it may queue another one, which runs in the same
// drain. Actions run in the order they were queued.
class ActionQueue {
public:
    void Post(std::function<void()> action);
    // Runs queued actions until the queue is empty; one that throws is logged as `failure` and the
    // drain goes on.
    void Drain(const std::string& failure);
    std::size_t Pending();
    void Clear();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace engine
