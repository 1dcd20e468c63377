#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {

// Stages of the frame at which other packages plug in their work.
enum class FramePhase {
    Input,           // after the main-thread queue, before Start and Update
    BehaviourTrees,  // after Update, before routines
    Draw,            // after the destruction pass
};

// The running world: the object tree, the frame loop, time, scenes and application state.
// Exactly one exists at a time; the static facades (Time, Application, SceneManager, MainThread
// draining) act on it.
//
// Frame order: (1) a pending scene load completes; (2) application events; (3) the main-thread
// queue is drained; (4) input; (5) Start of components created since the last frame, in creation
// order; (6) Update of every enabled component, in creation order; (7) behaviour trees;
// (8) routines and scheduled calls, in start order; (9) LateUpdate; (10) the destruction pass;
// (11) draw. Work created during a frame gets its Start in the next frame; anything destroyed
// during a frame gets no further callbacks in it. Exceptions from any callback are caught here,
// logged with the object's name, and the frame goes on.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<RealClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame at the clock's current time.
    void Frame();
    // For a ManualClock: advance by `step` and run a frame, `count` times.
    void Step(int count = 1, double step = 0.125);
    ManualClock* Manual() const;
    Clock& GetClock() const { return *clock_; }

    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    TimeState& TimeData() { return time_; }
    ApplicationState& App() { return app_; }
    SceneManager& Scenes() { return *scenes_; }

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Every live component in creation order (destroyed slots skipped).
    template <class F>
    void ForEachComponent(F&& f) const {
        for (size_t i = 0; i < registry_.size(); ++i)
            if (auto* c = registry_[i]; c && !c->IsDestroying()) f(c);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : registry_)
            if (c && !c->IsDestroying() && (includeInactive || c->gameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : registry_)
            if (c && !c->IsDestroying() && (includeInactive || c->gameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Runs `f`, catching and logging anything it throws; `who` names the object for the log.
    static bool Guard(const std::string& who, const char* what, const std::function<void()>& f);

    // Deletes everything marked for destruction now (the scene loader runs it before building).
    void RunDestructionPass();
    // Marks every root not kept by DontDestroyOnLoad for destruction.
    void DestroyNonPersistent();
    // Marks everything for destruction and deletes it.
    void DestroyAll();

    // Internal: used by GameObject, Component and routines.
    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void Register(Component* c);
    void OnComponentActivated(Component* c);
    // A component was enabled: it may be one waiting for its Start.
    void OnComponentEnabled() { startsDue_ = true; }
    void MarkDestroy(Object* o);
    void AddRoutine(std::shared_ptr<detail::RoutineState> r) { routines_.push_back(std::move(r)); }
    static void StepRoutine(detail::RoutineState& r);
    void StopRoutinesOf(const Component* c);

private:
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines();
    void RunPhase(FramePhase phase);
    void DeliverApplicationEvents();
    void DeleteObject(GameObject* g);
    void DeleteComponent(Component* c);
    void CompactRegistry();

    Engine* previous_ = nullptr;  // a test may run a second engine inside another's lifetime
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    ApplicationState app_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> stillWaiting_;  // RunStarts' buffer, kept between frames
    // Set when a component is made, activated or enabled: only then can one in pendingStart_
    // (mostly components of inactive objects, waiting) have become ready to start.
    bool startsDue_ = false;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::map<int, std::pair<FramePhase, std::function<void()>>> hooks_;
    int nextHook_ = 1;
    bool registryDirty_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
