#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace platform {

// One background thread running posted tasks in order. Service adapters use one each, so the
// calls of one adapter complete in the order they were made. When the worker is destroyed, the
// task that is running finishes and every task still queued runs with cancelled = true, so each
// call still gets exactly one completion. A worker may be destroyed from one of its own tasks
// (a completion dropping the last handle of its adapter): the thread then winds down by itself.
class Worker {
public:
    using Task = std::function<void(bool cancelled)>;

    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(Task task);

private:
    struct State;
    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace platform
