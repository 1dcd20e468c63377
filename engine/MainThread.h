#pragma once

#include <functional>

namespace engine {

// Hand-off from worker threads: Post from any thread; the queue is drained once per frame on
// the main thread (frame step 3). An action posted while draining runs in the same drain.
class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs queued actions until the queue is empty; exceptions are logged and the drain goes on.
    static void Drain();
    static size_t Pending();
    static void Clear();
};

}  // namespace engine
