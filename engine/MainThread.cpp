/*
 * Forwards each call to one queue shared by the whole process and built on first use, so posting
 * works even during static initialisation.
 */
#include "engine/MainThread.h"

#include "engine/ActionQueue.h"

namespace engine {
namespace {
ActionQueue& Q() {
    static ActionQueue q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> action) {
    Q().Post(std::move(action));
}

void MainThread::Drain() {
    Q().Drain("main-thread action failed");
}

size_t MainThread::Pending() {
    return Q().Pending();
}

void MainThread::Clear() {
    Q().Clear();
}

}  // namespace engine
