#include "engine/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

void MainThread::Drain() {
    auto& q = Q();
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(q.mutex);
            if (q.actions.empty()) return;
            action = std::move(q.actions.front());
            q.actions.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread action failed");
        }
    }
}

size_t MainThread::Pending() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void MainThread::Clear() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

}  // namespace engine
