#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/bt/Variables.h"

namespace engine {
class GameObject;
}

namespace bt {

class BehaviorTree;

enum class TaskStatus { Inactive = 0, Running = 1, Success = 2, Failure = 3 };
const char* TaskStatusName(TaskStatus status);

// What a task says of its parameters: each call names a public field that the tree file may set.
// The loader reads the file's values through it and refuses any parameter no call names.
class Params {
public:
    virtual ~Params() = default;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, SharedInt& value) = 0;
    virtual void Field(const char* name, SharedBool& value) = 0;
    virtual void Field(const char* name, SharedFloat& value) = 0;
    virtual void Field(const char* name, SharedString& value) = 0;
    virtual void Field(const char* name, SharedGameObject& value) = 0;
    // An enumeration whose values run from 0 with the names given in value order; the file may
    // write the name or the number.
    template <class E>
    void Enum(const char* name, E& value, std::span<const char* const> names) {
        int v = static_cast<int>(value);
        EnumField(name, v, names);
        value = static_cast<E>(v);
    }

protected:
    virtual void EnumField(const char* name, int& value, std::span<const char* const> names) = 0;
};

// A node of a tree. Leaves are actions and conditionals; composites and decorators hold children.
// The tree calls OnAwake once when it is built; OnStart each time the task becomes active in a
// run; OnUpdate once per tick while active (running keeps it active for the next tick); OnEnd
// when it finishes or is aborted. OnReset is only called on request (ResetValues of the tree).
class Task {
public:
    virtual ~Task() = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnReset() {}

    // The parameters the tree file may set.
    virtual void DescribeParams(Params&) {}
    // A check of the parameters read from the file; false with `error` set refuses the tree.
    virtual bool Validate(std::string& /*error*/) const { return true; }
    // Whether a run of this task can end in success, and in failure (for the load-time check that
    // a tree can reach its end).
    virtual bool CanSucceed() const { return true; }
    virtual bool CanFail() const { return false; }

    // One tick: starts the task when it is not active, updates it, ends it when it finishes.
    TaskStatus Tick();
    // Ends the task and every active task below it, without a status.
    void Abort();
    bool IsActive() const { return active_; }

    const std::string& ClassName() const { return className_; }
    BehaviorTree* Tree() const { return tree_; }
    // The object that owns the tree.
    engine::GameObject* Owner() const;

    std::vector<std::unique_ptr<Task>>& Children() { return children_; }
    const std::vector<std::unique_ptr<Task>>& Children() const { return children_; }
    // How many children the task takes: -1 any number (composites), 1 (decorators), 0 (leaves).
    virtual int ChildLimit() const { return 0; }

    // Internal: set by the loader and the tree.
    void SetClassName(std::string name) { className_ = std::move(name); }
    void Attach(BehaviorTree* tree);

private:
    std::string className_;
    BehaviorTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Task>> children_;
    bool active_ = false;
};

// Base of the leaves that act. They never fail unless they say so.
class Action : public Task {};

// Base of the leaves that test: success or failure in the tick they run.
class Conditional : public Task {
public:
    bool CanFail() const override { return true; }
};

}  // namespace bt
