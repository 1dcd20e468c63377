/*
 * Runs posted callbacks one at a time on a thread of its own. Post appends to a queue under a
 * mutex and wakes Run, which takes tasks from the front and calls them unlocked. The destructor
 * raises a flag and leaves the draining to Run, which hands the remaining tasks cancelled = true.
 */
#include "platform/Worker.h"

#include "engine/Log.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

namespace platform {

struct Worker::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    bool stopping = false;
};

Worker::Worker() : state_(std::make_shared<State>()) {
    // The thread holds its own reference to the state, so queue and mutex outlive a Worker
    // destroyed inside a task.
    thread_ = std::thread([state = state_] { Run(state); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    // A thread cannot join itself, so in that case it is let go and ends through Run.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void Worker::Post(Task task) {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->stopping) {
            state_->tasks.push_back(std::move(task));
            state_->wake.notify_one();
            return;
        }
    }
    // Too late to queue: the task runs on the caller's thread, with the lock already released so
    // that it may call Post again.
    task(true);
}

void Worker::Run(const std::shared_ptr<State>& state) {
    for (;;) {
        Task task;
        bool cancelled = false;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
            // An empty queue after the wait means stopping is set, so nothing is left to cancel.
            if (state->tasks.empty()) return;
            task = std::move(state->tasks.front());
            state->tasks.pop_front();
            cancelled = state->stopping;
        }
        // A callback that throws must not end the worker (and with it the process).
        try {
            task(cancelled);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("service callback failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("service callback failed");
        }
        // The task (and what it captured) goes here, outside the lock.
        task = nullptr;
    }
}

}  // namespace platform
