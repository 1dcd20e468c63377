/*
 * Wraps one shared action queue: other threads post to it and Update drains it.
 */
#include "match/online/DoOnMainThread.h"

#include "engine/ActionQueue.h"

namespace {

engine::ActionQueue& Queue() {
    // Built on first use, which C++ guards against racing threads, so a worker may post before any
    // component exists.
    static engine::ActionQueue queue;
    return queue;
}

}  // namespace

void DoOnMainThread::Awake() {}

void DoOnMainThread::Update() {
    RunQueued();
}

void DoOnMainThread::ExecuteOnMainThread(Action action) {
    Queue().Post(std::move(action));
}

void DoOnMainThread::RunQueued() {
    Queue().Drain("DoOnMainThread: action failed");
}

std::size_t DoOnMainThread::Pending() {
    return Queue().Pending();
}

void DoOnMainThread::Clear() {
    Queue().Clear();
}
