/*
 * Drives the life cycle of a node: composites and decorators call Tick on their children from
 * OnUpdate, and active_ pairs each OnStart with one OnEnd, whether the task finishes or is
 * aborted.
 */
#include "engine/bt/Task.h"

#include "engine/bt/BehaviorTree.h"

namespace bt {

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Inactive:
            return "inactive";
        case TaskStatus::Running:
            return "running";
        case TaskStatus::Success:
            return "success";
        case TaskStatus::Failure:
            return "failure";
    }
    return "?";
}

TaskStatus Task::Tick() {
    // A tree out of its budget for this frame stops where it is and goes on next frame.
    if (tree_ && !tree_->SpendTick()) return TaskStatus::Running;
    if (!active_) {
        active_ = true;
        OnStart();
    }
    TaskStatus s = OnUpdate();
    // Inactive from OnUpdate counts as finished, so parents see only the other three statuses.
    if (s == TaskStatus::Inactive) s = TaskStatus::Success;
    // active_ is tested again because OnUpdate may have led to an Abort of this task, which has
    // then already called OnEnd.
    if (s != TaskStatus::Running && active_) {
        active_ = false;
        OnEnd();
    }
    return s;
}

void Task::Abort() {
    // Children end before their parent, and the walk also passes through inactive nodes.
    for (auto& c : children_) c->Abort();
    if (active_) {
        active_ = false;
        OnEnd();
    }
}

engine::GameObject* Task::Owner() const {
    return tree_ ? tree_->gameObject() : nullptr;
}

void Task::Attach(BehaviorTree* tree) {
    tree_ = tree;
    for (auto& c : children_) c->Attach(tree);
}

}  // namespace bt
