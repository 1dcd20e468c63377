#include "match/DoOnMainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "engine/Log.h"

namespace {

struct ActionQueue {
    std::mutex mutex;
    std::deque<DoOnMainThread::Action> actions;
};

ActionQueue& Queue() {
    static ActionQueue queue;
    return queue;
}

}  // namespace

void DoOnMainThread::Awake() {}

void DoOnMainThread::Update() {
    RunQueued();
}

void DoOnMainThread::ExecuteOnMainThread(Action action) {
    if (!action) return;
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

void DoOnMainThread::RunQueued() {
    auto& q = Queue();
    for (;;) {
        Action action;
        {
            std::lock_guard lock(q.mutex);
            if (q.actions.empty()) return;
            action = std::move(q.actions.front());
            q.actions.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("DoOnMainThread: action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("DoOnMainThread: action failed");
        }
    }
}

std::size_t DoOnMainThread::Pending() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void DoOnMainThread::Clear() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}
