/*
 * Implements enabling and routine starting for components. OnEnable and OnDisable run through
 * Engine::Guard and alternate by means of a flag, while delayed calls are small coroutines started
 * like any other routine.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine* e = Engine::Current(); e && enabled) e->OnComponentEnabled();
    // Before Awake, during destruction or on an inactive object only the flag changes; no callback
    // runs.
    if (!awoken_ || IsDestroying() || !owner_->ActiveInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        Engine::Guard(Name(), "OnEnable", [&] { OnEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        Engine::Guard(Name(), "OnDisable", [&] { OnDisable(); });
    }
}

namespace {
// The callable is taken by value so that it lives in the coroutine frame across the wait; a
// reference could dangle.
Routine DelayedCall(std::function<void()> call, double delay) {
    co_await Wait(delay);
    call();
}
Routine RepeatingCall(std::function<void()> call, double delay, double interval) {
    co_await Wait(delay);
    // Has no end of its own: a delay of 1 and an interval of 2 call at about 1, 3 and 5 seconds
    // until the routine is stopped.
    for (;;) {
        call();
        co_await Wait(interval);
    }
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    // A refused start returns an empty handle, and none of the routine's body is stepped here.
    if (!routine.Valid() || IsDestroying() || !owner_->ActiveInHierarchy()) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = Ref<Component>(this);
    state->stack.push_back(routine.Release());
    Engine* e = Engine::Current();
    e->AddRoutine(state);
    // The first step runs inside this call, so code up to the first wait has finished before the
    // caller gets its handle.
    Engine::StepRoutine(*state);
    return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

RoutineHandle Component::Invoke(std::function<void()> call, float delay) {
    return StartRoutine(DelayedCall(std::move(call), delay));
}

RoutineHandle Component::InvokeRepeating(std::function<void()> call, float delay, float interval) {
    return StartRoutine(RepeatingCall(std::move(call), delay, interval));
}

}  // namespace engine
