#pragma once

#include <cstddef>
#include <functional>

#include "engine/Component.h"

// Runs the actions that the matchmaking client's worker-thread completions queue, on the main
// thread, once per frame. Sits beside GameLiftManager.
//
// The queue is static and shared by the whole run: any thread may add to it, only the per-frame
// step takes from it. Taking holds the lock; an action runs outside it, so an action may queue
// another one, which runs in the same step. Actions run in the order they were queued.
class DoOnMainThread : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() override;
    void Update() override;

    // Queues an action (any thread).
    static void ExecuteOnMainThread(Action action);
    // The per-frame step: runs every queued action, oldest first; one that throws is logged and
    // the step goes on.
    static void RunQueued();
    static std::size_t Pending();
    // Drops every queued action (a fresh start of the managers).
    static void Clear();
};
