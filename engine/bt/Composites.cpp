/*
 * Runs the built-in composites, decorators and the wait leaf by ticking children and turning their
 * statuses into one. Running is passed up to the parent, so progress (an index, a count, a list of
 * statuses) stays in fields that OnStart resets, and the next tick resumes from there. CanSucceed
 * and CanFail answer for the same logic without running it, for the loader's checks, so a change
 * to an OnUpdate needs a matching change there.
 */
#include "engine/bt/Composites.h"

#include <cmath>

#include "engine/Time.h"

namespace bt {

TaskStatus Sequence::OnUpdate() {
    auto& kids = Children();
    while (index_ < kids.size()) {
        TaskStatus s = kids[index_]->Tick();
        // index_ stays on the running child, so the next tick resumes it and the children before
        // it do not run again.
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Failure) return s;
        ++index_;
    }
    return TaskStatus::Success;
}

bool Sequence::CanSucceed() const {
    for (auto& c : Children())
        if (!c->CanSucceed()) return false;
    return true;
}

// For Wait followed by an Inverter around a Wait, the first cannot fail but can succeed, so the
// loop goes on; the second can fail, which gives true.
bool Sequence::CanFail() const {
    for (auto& c : Children()) {
        if (c->CanFail()) return true;
        if (!c->CanSucceed()) return false;  // nothing after it runs
    }
    return false;
}

TaskStatus Selector::OnUpdate() {
    auto& kids = Children();
    while (index_ < kids.size()) {
        TaskStatus s = kids[index_]->Tick();
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Success) return s;
        ++index_;
    }
    return TaskStatus::Failure;
}

bool Selector::CanSucceed() const {
    for (auto& c : Children()) {
        if (c->CanSucceed()) return true;
        // Without a failure here the selector never moves on, so later children cannot make it
        // succeed.
        if (!c->CanFail()) return false;
    }
    return false;
}

bool Selector::CanFail() const {
    for (auto& c : Children())
        if (!c->CanFail()) return false;
    return true;
}

// One slot per child, cleared at each start so that successes of an earlier run do not make
// OnUpdate skip children.
void Parallel::OnStart() {
    status_.assign(Children().size(), TaskStatus::Inactive);
}

TaskStatus Parallel::OnUpdate() {
    auto& kids = Children();
    bool running = false;
    for (size_t i = 0; i < kids.size(); ++i) {
        // A child that has succeeded is left alone; another Tick would start it again.
        if (status_[i] == TaskStatus::Success) continue;
        status_[i] = kids[i]->Tick();
        if (status_[i] == TaskStatus::Failure) {
            // Children after the failing one get no tick in this pass. Abort goes to finished
            // children too, where it finds nothing active and calls no OnEnd.
            for (auto& k : kids) k->Abort();
            return TaskStatus::Failure;
        }
        if (status_[i] == TaskStatus::Running) running = true;
    }
    return running ? TaskStatus::Running : TaskStatus::Success;
}

bool Parallel::CanSucceed() const {
    for (auto& c : Children())
        if (!c->CanSucceed()) return false;
    return true;
}

bool Parallel::CanFail() const {
    for (auto& c : Children())
        if (c->CanFail()) return true;
    return false;
}

TaskStatus Inverter::OnUpdate() {
    TaskStatus s = Child().Tick();
    if (s == TaskStatus::Success) return TaskStatus::Failure;
    if (s == TaskStatus::Failure) return TaskStatus::Success;
    return s;
}

bool Inverter::CanSucceed() const {
    return Child().CanFail();
}
bool Inverter::CanFail() const {
    return Child().CanSucceed();
}

TaskStatus ReturnSuccess::OnUpdate() {
    TaskStatus s = Child().Tick();
    return s == TaskStatus::Running ? s : TaskStatus::Success;
}

TaskStatus UntilSuccess::OnUpdate() {
    // Retries happen within one tick. A child that keeps failing at once cannot hold the frame,
    // because its Tick returns Running when the tree's budget is spent.
    for (;;) {
        TaskStatus s = Child().Tick();
        if (s != TaskStatus::Failure) return s;
        // With limit 3 the first two failures loop and the third returns Failure. With limit 0 the
        // counter is not touched.
        if (limit > 0 && ++failures_ >= limit) return TaskStatus::Failure;
    }
}

bool UntilSuccess::Validate(std::string& error) const {
    if (limit < 0) {
        error = "limit must be 0 (none) or above";
        return false;
    }
    if (limit == 0 && !Child().CanSucceed()) {
        error = "its child can never succeed, so it never ends";
        return false;
    }
    return true;
}

bool UntilSuccess::CanSucceed() const {
    return Child().CanSucceed();
}
bool UntilSuccess::CanFail() const {
    return limit > 0 && Child().CanFail();
}

TaskStatus UntilFailure::OnUpdate() {
    for (;;) {
        TaskStatus s = Child().Tick();
        if (s == TaskStatus::Running) return s;
        if (s == TaskStatus::Failure) return TaskStatus::Success;
        // Only successes get here, so runs_ counts them; reaching the limit is a success as well,
        // which is why CanFail is false.
        if (limit > 0 && ++runs_ >= limit) return TaskStatus::Success;
    }
}

bool UntilFailure::Validate(std::string& error) const {
    if (limit < 0) {
        error = "limit must be 0 (none) or above";
        return false;
    }
    if (limit == 0 && !Child().CanFail()) {
        error = "its child can never fail, so it never ends";
        return false;
    }
    return true;
}

TaskStatus Repeater::OnUpdate() {
    for (;;) {
        TaskStatus s = Child().Tick();
        if (s == TaskStatus::Running) return s;
        // Counting comes before the test, so count 1 ends after a single finished run.
        if (++runs_ >= count) return TaskStatus::Success;
    }
}

bool Repeater::Validate(std::string& error) const {
    if (count < 1) {
        error = "count must be 1 or above";
        return false;
    }
    return true;
}

void Wait::OnStart() {
    start_ = engine::Time::GameTime();
}

TaskStatus Wait::OnUpdate() {
    // A waitTime of 0 is met in the tick that starts the task, since OnStart and OnUpdate run in
    // the same Tick.
    return engine::Time::GameTime() - start_ >= waitTime ? TaskStatus::Success : TaskStatus::Running;
}

bool Wait::Validate(std::string& error) const {
    // NaN or infinity would keep the comparison in OnUpdate false, and the wait would never end.
    if (!std::isfinite(waitTime) || waitTime < 0) {
        error = "waitTime must be a finite number of seconds, 0 or above";
        return false;
    }
    return true;
}

}  // namespace bt
