/*
 * Keeps timed calls in order of due time, then id, and runs them as Advance moves the clock. due_
 * maps an id back to its due time so that Cancel can rebuild the key, so both maps must change
 * together. Timer holds one restartable call on top.
 */
#include "server/gameserver/Scheduler.h"

namespace gameserver {

Scheduler::TimerId ManualScheduler::After(std::int64_t delayMs, std::function<void()> action) {
    TimerId id = next_++;
    std::int64_t due = now_ + (delayMs < 0 ? 0 : delayMs);
    timers_.emplace(std::make_pair(due, id), std::move(action));
    due_[id] = due;
    return id;
}

void ManualScheduler::Cancel(TimerId id) {
    auto it = due_.find(id);
    if (it == due_.end()) return;
    timers_.erase(std::make_pair(it->second, id));
    due_.erase(it);
}

void ManualScheduler::Advance(std::int64_t ms) {
    std::int64_t end = now_ + ms;
    while (!timers_.empty() && timers_.begin()->first.first <= end) {
        auto it = timers_.begin();
        now_ = it->first.first;
        // The entry leaves both maps before the call, so the action may schedule or cancel.
        // Advance(80) from 100 runs a call due at 150 and, if that adds one with delay 20, runs it
        // at 170.
        auto action = std::move(it->second);
        due_.erase(it->first.second);
        timers_.erase(it);
        action();
    }
    now_ = end;
}

std::int64_t ManualScheduler::RunUntilIdle(std::int64_t limitMs) {
    std::int64_t start = now_, end = now_ + limitMs;
    while (!timers_.empty() && timers_.begin()->first.first <= end) {
        Advance(timers_.begin()->first.first - now_);
    }
    return now_ - start;
}

bool ManualScheduler::RunNext() {
    if (timers_.empty()) return false;
    Advance(timers_.begin()->first.first - now_);
    return true;
}

void Timer::Start(Scheduler& scheduler, std::int64_t delayMs, std::function<void()> action) {
    Cancel();
    scheduler_ = &scheduler;
    id_ = scheduler.After(delayMs, [this, action = std::move(action)] {
        // Cleared first, so an action that calls Start again keeps its new id.
        id_ = 0;
        action();
    });
}

void Timer::Cancel() {
    if (id_ != 0 && scheduler_) scheduler_->Cancel(id_);
    id_ = 0;
}

}  // namespace gameserver
