/*
 * Creates the wait descriptions that routines suspend on, and tears down a routine's stack of
 * coroutine frames when it is stopped. Timed waits store an absolute deadline on either the scaled
 * or the real clock.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"

namespace engine {

namespace detail {
double ScaledNow() { return Time::GameTime(); }
double RealNow() { return Time::RealtimeSinceStartup(); }

RoutineState::~RoutineState() { Destroy(); }

void RoutineState::Destroy() {
    // A coroutine frame must not be destroyed while it is executing, so a routine that stops
    // itself only leaves a request here and finished stays false.
    if (running) {
        stopRequested = true;
        return;
    }
    // Innermost first: a nested routine's frame is referenced by its parent's awaiter.
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
    finished = true;
}
}  // namespace detail

detail::SetWait Wait(double seconds) {
    detail::WaitSpec w;
    w.kind = detail::WaitSpec::Kind::Scaled;
    // The deadline is fixed when Wait is called: Wait(2) at time 10 gives 12.
    w.until = detail::ScaledNow() + seconds;
    return {std::move(w)};
}

detail::SetWait WaitRealtime(double seconds) {
    detail::WaitSpec w;
    w.kind = detail::WaitSpec::Kind::Realtime;
    w.until = detail::RealNow() + seconds;
    return {std::move(w)};
}

detail::SetWait NextFrame() {
    detail::WaitSpec w;
    w.kind = detail::WaitSpec::Kind::NextFrame;
    return {std::move(w)};
}

detail::SetWait WaitUntil(std::function<bool()> predicate) {
    detail::WaitSpec w;
    w.kind = detail::WaitSpec::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    // The handle is weak, so stopping a routine whose state is gone does nothing.
    if (auto s = state_.lock()) s->Destroy();
}

}  // namespace engine
