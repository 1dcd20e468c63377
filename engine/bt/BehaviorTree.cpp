/*
 * Runs behaviour trees from a hook in the engine's frame. SetTree installs a tree, EnableBehavior
 * starts a run and registers the component with BehaviorManager, and the manager then calls Tick
 * each frame until the root returns something other than Running. Tasks may enable or disable
 * their own tree, so while ticking_ is set such requests are only noted in two flags, which Tick
 * acts on once the root has returned. generation_ rises with each start and stop, which lets the
 * manager notice a run that changed under it.
 */
#include "engine/bt/BehaviorTree.h"

#include <fmt/format.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace bt {

namespace {

// Ticks the running trees in the engine's behaviour-tree phase. Lives on a persistent object of
// its own, made when the first tree of an engine is enabled.
class BehaviorManager : public engine::Component {
public:
    static BehaviorManager& Get() {
        if (!instance_) {
            auto* go = engine::GameObject::Create("BehaviorManager");
            engine::DontDestroyOnLoad(go);
            instance_ = go->AddComponent<BehaviorManager>();
        }
        return *instance_.get();
    }

    void Awake() override {
        engine_ = engine::Engine::Current();
        // The hook captures this, so it has to be removed before the component goes away.
        hook_ = engine_->AddPhaseHook(engine::FramePhase::BehaviourTrees, [this] { TickAll(); });
    }
    void OnDestroy() override {
        // engine_ is a plain pointer, so it is used only while it is still the current engine.
        if (engine_ && engine::Engine::Current() == engine_) engine_->RemovePhaseHook(hook_);
    }

    // Dropping an earlier entry first keeps a tree that is enabled twice from being ticked twice
    // in a frame.
    void Add(BehaviorTree* tree) {
        Remove(tree);
        trees_.push_back(tree);
    }
    void Remove(BehaviorTree* tree) {
        // Slots are emptied here, not erased; the clean-up at the end of TickAll takes them out.
        for (auto& t : trees_)
            if (t == tree) t = nullptr;
    }

private:
    void TickAll() {
        // A tick can enable other trees and so grow trees_, which would break a loop over it. A
        // tree added meanwhile waits for the next call.
        std::vector<std::pair<engine::Ref<BehaviorTree>, uint64_t>> snapshot;
        for (auto& t : trees_)
            if (t) snapshot.emplace_back(t, t->Generation());
        for (auto& [ref, gen] : snapshot) {
            BehaviorTree* t = ref.get();
            // An earlier tree in this loop may have destroyed, stopped or restarted this one. If
            // it was noted at generation 3 and restarted since, it now has 4 and gets its first
            // tick next frame.
            if (!t || t->IsDestroying() || t->gameObject()->IsDestroying() || t->Generation() != gen)
                continue;
            if (t->IsRunning()) t->Tick();
        }
        std::erase_if(trees_, [](const engine::Ref<BehaviorTree>& t) { return !t || !t->IsRunning(); });
    }

    static inline engine::Ref<BehaviorManager> instance_;
    engine::Engine* engine_ = nullptr;
    int hook_ = 0;
    std::vector<engine::Ref<BehaviorTree>> trees_;
};

}  // namespace

BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::SetTree(std::unique_ptr<TreeData> tree) {
    DisableBehavior();
    tree_ = std::move(tree);
    if (!tree_) return;
    tree_->root->Attach(this);
    // Tasks are gathered first, parents before children, so no OnAwake runs while the walk is
    // going through Children().
    std::vector<Task*> all;
    std::function<void(Task&)> walk = [&](Task& t) {
        all.push_back(&t);
        for (auto& c : t.Children()) walk(*c);
    };
    walk(*tree_->root);
    for (auto* t : all) engine::Engine::Guard(Name(), "task awake", [t] { t->OnAwake(); });
}

// On failure the present tree and its run are left as they were, and the reason is logged and also
// copied to error if one is given.
bool BehaviorTree::Load(std::string_view resourceName, std::string* error) {
    std::string why;
    auto tree = TreeLoader::FromResource(resourceName, why);
    if (!tree) {
        engine::Log::Error(why);
        if (error) *error = why;
        return false;
    }
    SetTree(std::move(tree));
    return true;
}

const std::string& BehaviorTree::TreeName() const {
    // Gives the returned reference something to refer to when there is no tree.
    static const std::string none;
    return tree_ ? tree_->name : none;
}

const std::string& BehaviorTree::EndTask() const {
    static const std::string none;
    return tree_ ? tree_->endTask : none;
}

void BehaviorTree::EnableBehavior() {
    if (!tree_ || IsDestroying()) return;
    if (ticking_) {
        // Enabled from one of its own tasks: the run in progress is aborted once that task returns.
        restartAfterTick_ = true;
        stopAfterTick_ = false;
        return;
    }
    if (running_) tree_->root->Abort();
    running_ = true;
    lastStatus_ = TaskStatus::Inactive;
    ++generation_;
    BehaviorManager::Get().Add(this);
}

void BehaviorTree::DisableBehavior() {
    if (ticking_) {
        stopAfterTick_ = true;
        restartAfterTick_ = false;
        return;
    }
    if (running_ && tree_) tree_->root->Abort();
    running_ = false;
    // The manager's entry stays for now; TickAll drops it when it finds the tree not running.
    ++generation_;
}

void BehaviorTree::ResetValues() {
    if (!tree_) return;
    std::function<void(Task&)> walk = [&](Task& t) {
        t.OnReset();
        for (auto& c : t.Children()) walk(*c);
    };
    walk(*tree_->root);
}

Variable* BehaviorTree::GetVariable(std::string_view name) const {
    return tree_ ? tree_->variables.Find(name) : nullptr;
}

// Tells whether one more task may run in this frame. With budget_ at 1 the call returns true and
// leaves 0, and the next returns false.
bool BehaviorTree::SpendTick() {
    if (stopAfterTick_ || restartAfterTick_) return false;  // its run is being stopped: go no further
    if (budget_ > 0) {
        --budget_;
        return true;
    }
    if (!budgetWarned_) {
        budgetWarned_ = true;
        engine::Log::Warning(
            fmt::format("behaviour tree {} on {} ran {} tasks in one frame; the rest waits for the "
                        "next frame",
                        TreeName(), gameObject()->Name(), kTickBudget));
    }
    return false;
}

void BehaviorTree::Tick() {
    if (!running_ || !tree_) return;
    ticking_ = true;
    budget_ = kTickBudget;
    // Starts as Running so that, if the guarded call ends without setting s, the run is not taken
    // for finished.
    TaskStatus s = TaskStatus::Running;
    engine::Engine::Guard(gameObject()->Name(), "behaviour tree", [&] { s = tree_->root->Tick(); });
    ticking_ = false;
    if (restartAfterTick_) {
        restartAfterTick_ = false;
        tree_->root->Abort();
        // Cleared because the root has just been aborted; EnableBehavior would otherwise abort it
        // a second time. The status of the aborted run is dropped and onFinished is not called.
        running_ = false;
        EnableBehavior();
        return;
    }
    if (stopAfterTick_) {
        stopAfterTick_ = false;
        // ticking_ is false by now, so this call really stops the run instead of noting the
        // request again.
        DisableBehavior();
        return;
    }
    if (s == TaskStatus::Running) return;
    running_ = false;
    lastStatus_ = s;
    if (s == TaskStatus::Failure)
        engine::Log::Warning(
            fmt::format("behaviour tree {} on {} ended in failure", TreeName(), gameObject()->Name()));
    // Called last, with running_ already false, so the callback may call EnableBehavior to begin a
    // new run.
    if (onFinished) onFinished(s);
}

void BehaviorTree::OnDestroy() {
    if (running_ && tree_) tree_->root->Abort();
    running_ = false;
}

}  // namespace bt
