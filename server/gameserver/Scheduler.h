#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace gameserver {

// Timed calls on one shard's thread. The real one runs on asio timers; tests step a manual one.
class Scheduler {
public:
    using TimerId = std::uint64_t;
    using Clock = std::chrono::steady_clock;

    virtual ~Scheduler() = default;
    // Calls `action` after `delayMs` on the scheduler's thread; 0 is never a valid id.
    virtual TimerId After(std::int64_t delayMs, std::function<void()> action) = 0;
    virtual void Cancel(TimerId id) = 0;
    // Milliseconds on a monotonic clock.
    virtual std::int64_t NowMs() const = 0;
    // Runs `action` soon on the scheduler's thread; the only call that is safe from other threads.
    virtual void Post(std::function<void()> action) = 0;
};

// A scheduler whose clock moves only when the test says so. Calls due at the same time run in the order
// they were scheduled.
class ManualScheduler : public Scheduler {
public:
    TimerId After(std::int64_t delayMs, std::function<void()> action) override;
    void Cancel(TimerId id) override;
    std::int64_t NowMs() const override { return now_; }
    void Post(std::function<void()> action) override { After(0, std::move(action)); }

    // Moves the clock forward by `ms`, running every call that falls due, in time order.
    void Advance(std::int64_t ms);
    // Runs calls until none is left or `limitMs` of clock time has passed; returns the time advanced.
    std::int64_t RunUntilIdle(std::int64_t limitMs);
    // Moves the clock to the next due call and runs every call due then; false when none is left.
    bool RunNext();
    std::size_t Pending() const { return timers_.size(); }

private:
    std::int64_t now_ = 0;
    TimerId next_ = 1;
    std::map<std::pair<std::int64_t, TimerId>, std::function<void()>> timers_;
    std::map<TimerId, std::int64_t> due_;
};

// Cancels its timer when replaced or destroyed.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { Cancel(); }

    void Start(Scheduler& scheduler, std::int64_t delayMs, std::function<void()> action);
    void Cancel();
    bool Active() const { return id_ != 0; }

private:
    Scheduler* scheduler_ = nullptr;
    Scheduler::TimerId id_ = 0;
};

}  // namespace gameserver
