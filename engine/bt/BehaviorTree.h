#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/bt/Task.h"
#include "engine/bt/TreeLoader.h"

namespace bt {

// A tree on an object (its owner). It does nothing until enabled; enabling runs it from its
// root, aborting a run in progress; it then ticks once per frame in the engine's behaviour-tree
// phase, after every Update, in the order trees were enabled, until its root finishes or it is
// disabled. A tree enabled during a frame's ticks gets its first tick in the next frame.
// Variables keep their values across runs; a tree sets its own scratch values at the top of a run.
// Trees tick whatever the owner's active state, and stop at once when the owner is destroyed.
class BehaviorTree : public engine::Component {
public:
    ~BehaviorTree() override;

    // Takes a loaded tree; its tasks wake at once. Replaces (and stops) any tree held before.
    void SetTree(std::unique_ptr<TreeData> tree);
    // Loads and takes a packaged tree file; false (error logged and set) when it is refused.
    bool Load(std::string_view resourceName, std::string* error = nullptr);
    bool HasTree() const { return tree_ != nullptr; }
    const std::string& TreeName() const;
    const std::string& EndTask() const;

    void EnableBehavior();
    void DisableBehavior();
    bool IsRunning() const { return running_; }
    // Status of the last finished run (Inactive before any run ends or after a disable).
    TaskStatus LastStatus() const { return lastStatus_; }
    // Runs every task's OnReset.
    void ResetValues();

    Variable* GetVariable(std::string_view name) const;
    // Sets a variable of that name and type; false when there is none of that type.
    template <class T>
    bool SetVariableValue(std::string_view name, T value) {
        Variable* v = GetVariable(name);
        if (!v || v->Type() != VariableTypeOf<T>()) return false;
        v->value = std::move(value);
        return true;
    }

    // Called when a run ends by itself, with its status.
    std::function<void(TaskStatus)> onFinished;

    // Internal: one tick (the frame's behaviour-tree phase); the leaf budget of a tick.
    void Tick();
    bool SpendTick();
    uint64_t Generation() const { return generation_; }
    static constexpr int kTickBudget = 2000;

    void OnDestroy() override;

private:
    std::unique_ptr<TreeData> tree_;
    bool running_ = false;
    bool ticking_ = false;
    bool stopAfterTick_ = false;
    bool restartAfterTick_ = false;
    int budget_ = 0;
    bool budgetWarned_ = false;
    uint64_t generation_ = 0;
    TaskStatus lastStatus_ = TaskStatus::Inactive;
};

}  // namespace bt
