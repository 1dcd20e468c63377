#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class Routine;

namespace detail {

struct RoutineState;

// What a suspended routine waits for.
struct WaitSpec {
    enum class Kind { None, Scaled, Realtime, NextFrame, Until, Child } kind = Kind::None;
    double until = 0;  // seconds on the scaled or real clock
    std::function<bool()> predicate;
    std::coroutine_handle<> child;  // Kind::Child: the nested routine to run first
};

struct RoutinePromiseBase {
    WaitSpec wait;
    std::exception_ptr error;
};

}  // namespace detail

// A C++20 coroutine owned by a component: `Routine Fade() { co_await Wait(0.5f); ... }`.
// Write routines as member functions or free functions taking their inputs by value: a
// capturing lambda's captures do not live in the coroutine frame.
class Routine {
public:
    struct promise_type : detail::RoutinePromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it to completion (starting at once) before the awaiting one goes on.
    bool await_ready() const noexcept { return !h_; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> parent) {
        parent.promise().wait.kind = detail::WaitSpec::Kind::Child;
        parent.promise().wait.child = h_;
        h_ = {};  // the scheduler owns the frame from here
    }
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    std::coroutine_handle<promise_type> h_;
};

// Handle to a started routine (or scheduled call).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
struct SetWait {
    WaitSpec request;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        h.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};
double ScaledNow();
double RealNow();
}  // namespace detail

// Seconds of scaled game time (a time scale of 0 holds it).
detail::SetWait Wait(double seconds);
// Seconds of real time, unaffected by the time scale.
detail::SetWait WaitRealtime(double seconds);
// The next frame's routine step.
detail::SetWait NextFrame();
// The first frame's routine step at which the predicate holds.
detail::SetWait WaitUntil(std::function<bool()> predicate);

namespace detail {

struct RoutineState {
    Ref<Component> owner;
    std::vector<std::coroutine_handle<Routine::promise_type>> stack;
    int suspendedFrame = -1;
    bool finished = false;
    bool running = false;        // being resumed right now
    bool stopRequested = false;  // stopped from inside itself: destroyed once it yields

    ~RoutineState();
    void Destroy();
};

}  // namespace detail

}  // namespace engine
