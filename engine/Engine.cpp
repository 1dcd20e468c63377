/*
 * Drives components through their lives, one frame at a time: Frame fixes the order of scene
 * loads, events, starts, updates, routines and destruction. Components sit in registry_ by raw
 * pointer, each knowing its slot; deletion leaves a null there until CompactRegistry runs, so
 * callbacks may add or remove components while a loop walks the registry by index. Destruction has
 * two stages: MarkDestroy flags and queues, RunDestructionPass calls back and frees. Call and
 * Guard log what a callback throws, so one failing component doesn't stop the others.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

void ReportFailure(const std::string& who, const char* what, const char* why) {
    Log::Error("exception in " + std::string(what) + " of '" + who + "': " + why);
}

// Runs one callback of a component; nothing it throws leaves the frame.
template <class F>
void Call(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The name is asked for only while the component has a game object; otherwise the log
        // shows "?".
        ReportFailure(c->gameObject() ? c->Name() : std::string("?"), what, e.what());
    } catch (...) {
        ReportFailure(c->gameObject() ? c->Name() : std::string("?"), what, "unknown exception");
    }
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), scenes_(std::make_unique<SceneManager>()) {
    // The newest engine becomes current and its destructor puts this one back, so nested engines
    // must be destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
    time_.started = true;
    time_.lastReal = clock_->Now();
    app_.dataPath = Application::DefaultDataPath();
    app_.systemLanguage = Application::LanguageFromEnvironment();
    MainThread::Clear();
}

Engine::~Engine() {
    // Comes before g_current is restored, since OnDestroy callbacks may use Current() and
    // StopAllRoutines finds its engine through it.
    DestroyAll();
    routines_.clear();
    MainThread::Clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

ManualClock* Engine::Manual() const {
    return dynamic_cast<ManualClock*>(clock_.get());
}

// Returns true only if f ran to its end; a throw is logged and gives false.
bool Engine::Guard(const std::string& who, const char* what, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(who, what, e.what());
    } catch (...) {
        ReportFailure(who, what, "unknown exception");
    }
    return false;
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHook_++;
    hooks_.emplace(id, std::make_pair(phase, std::move(hook)));
    return id;
}

void Engine::RemovePhaseHook(int id) {
    hooks_.erase(id);
}

void Engine::RunPhase(FramePhase phase) {
    // Hooks are copied out first, so one may add or remove hooks while running. A hook removed
    // during the phase still runs this once; an added one waits for the next.
    std::vector<std::function<void()>> run;
    for (auto& [id, h] : hooks_)
        if (h.first == phase) run.push_back(h.second);
    for (auto& f : run) Guard("engine", "frame hook", f);
}

void Engine::Step(int count, double step) {
    ManualClock* manual = Manual();
    for (int i = 0; i < count; ++i) {
        // Moves the time before the frame, so that frame already sees it. With another kind of
        // clock, step has no effect.
        if (manual) manual->Advance(step);
        Frame();
    }
}

void Engine::Frame() {
    inFrame_ = true;
    time_.Advance(clock_->Now());
    Guard("engine", "scene load", [&] { scenes_->ProcessPending(); });
    DeliverApplicationEvents();
    MainThread::Drain();
    RunPhase(FramePhase::Input);
    // Ahead of RunUpdates, so a component started in this frame also gets its first Update in it.
    RunStarts();
    RunUpdates(false);
    RunPhase(FramePhase::BehaviourTrees);
    RunRoutines();
    RunUpdates(true);
    // After both update passes and the routines: an object destroyed in Update stays allocated
    // until here. Compaction follows, when no loop is relying on registry indices.
    RunDestructionPass();
    CompactRegistry();
    RunPhase(FramePhase::Draw);
    inFrame_ = false;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

// Hands ownership to the caller, or null if the object isn't a root.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Engine::Register(Component* c) {
    // The stored slot lets deletion clear the entry without a search, so whatever moves an entry
    // must update it.
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    pendingStart_.emplace_back(c);
    startsDue_ = true;
}

void Engine::OnComponentActivated(Component* c) {
    // Wakes RunStarts again for components it had set aside as inactive.
    startsDue_ = true;
    if (!c->awoken_) {
        // Set before the callback, so a nested activation from inside Awake can't run it twice.
        c->awoken_ = true;
        Call(c, "Awake", [&] { c->Awake(); });
    }
    // Tested again because Awake may have destroyed or deactivated its own object. enabledCalled_
    // then records that an OnDisable is owed.
    if (c->IsDestroying() || !c->gameObject()->ActiveInHierarchy()) return;
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        Call(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void Engine::RunStarts() {
    if (!startsDue_) return;
    // Cleared before the loop, so a registration or activation during a Start sets it again and
    // isn't lost.
    startsDue_ = false;
    size_t n = pendingStart_.size();
    stillWaiting_.clear();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->IsDestroying()) continue;
        if (!c->awoken_ || !c->IsActiveAndEnabled()) {
            // Not ready yet: kept for a later pass. Destroyed entries are dropped simply by not
            // being moved over.
            stillWaiting_.push_back(std::move(pendingStart_[i]));
            continue;
        }
        // Set before the call: a Start that throws isn't retried, and the component still gets its
        // updates.
        c->started_ = true;
        Call(c, "Start", [&] { c->Start(); });
    }
    // Components created during these Starts begin next frame.
    for (size_t i = n; i < pendingStart_.size(); ++i) stillWaiting_.push_back(std::move(pendingStart_[i]));
    pendingStart_.swap(stillWaiting_);
}

void Engine::RunUpdates(bool late) {
    // The size is fixed up front, so components registered by a callback aren't visited in this
    // pass. Flags are read just before each call, so one disabled by an earlier component is
    // skipped at once.
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (!c || c->IsDestroying() || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_)
            continue;
        if (late)
            Call(c, "LateUpdate", [&] { c->LateUpdate(); });
        else
            Call(c, "Update", [&] { c->Update(); });
    }
}

// Runs a routine until its innermost coroutine waits for something other than a child. The stack
// holds nested coroutines with the innermost at the back: a parent that yields a child, and a
// child that ends, both carry on within the same call.
void Engine::StepRoutine(detail::RoutineState& r) {
    using Kind = detail::WaitSpec::Kind;
    while (!r.stack.empty() && !r.stopRequested) {
        auto h = r.stack.back();
        // Clears the previous wait, so it can't be taken for a new one after the resume.
        h.promise().wait = {};
        r.running = true;
        h.resume();
        r.running = false;
        // The error is copied out because Destroy comes before the rethrow. It goes to the caller
        // of StepRoutine and isn't passed to a parent coroutine.
        if (auto err = h.promise().error) {
            r.Destroy();
            std::rethrow_exception(err);
        }
        // A stop requested while the coroutine was running takes effect here, before its new wait
        // is looked at.
        if (r.stopRequested) break;
        if (h.done()) {
            h.destroy();
            r.stack.pop_back();
            continue;  // the parent resumes at once
        }
        auto& w = h.promise().wait;
        if (w.kind == Kind::Child) {
            r.stack.push_back(std::coroutine_handle<Routine::promise_type>::from_address(w.child.address()));
            // The handle now belongs to the stack. w stays valid across the push because it lives
            // in the coroutine's promise, not in the vector.
            w.child = {};
            continue;  // a nested routine starts at once
        }
        // RunRoutines compares this with the frame count, so a routine suspended in frame 10
        // resumes in frame 11 at the earliest.
        r.suspendedFrame = g_current ? g_current->time_.frameCount : 0;
        return;
    }
    r.stopRequested = false;
    r.Destroy();
}

// Leaves entries in routines_, where RunRoutines erases the finished ones after its loop; this
// makes it callable from a running routine.
void Engine::StopRoutinesOf(const Component* c) {
    for (auto& r : routines_)
        if (!r->finished && r->owner.get() == c) r->Destroy();
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

void Engine::RunRoutines() {
    using Kind = detail::WaitSpec::Kind;
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // A shared copy, because a routine may start another and make the vector reallocate while
        // this one runs.
        std::shared_ptr<detail::RoutineState> r = routines_[i];
        if (r->finished) continue;
        Component* owner = r->owner.get();
        // Deactivating the object ends its routines for good rather than pausing them. The
        // component's enabled flag isn't consulted.
        if (!owner || owner->IsDestroying() || !owner->gameObject()->ActiveInHierarchy()) {
            r->Destroy();
            continue;
        }
        if (r->suspendedFrame >= time_.frameCount || r->stack.empty()) continue;
        auto& w = r->stack.back().promise().wait;
        bool ready = true;
        switch (w.kind) {
            case Kind::Scaled:
                ready = time_.gameTime >= w.until;
                break;
            case Kind::Realtime:
                ready = clock_->Now() >= w.until;
                break;
            case Kind::Until:
                try {
                    // An empty predicate counts as ready. One that throws a std::exception ends
                    // its routine instead of being tried again next frame.
                    ready = !w.predicate || w.predicate();
                } catch (const std::exception& e) {
                    ReportFailure(owner->Name(), "routine condition", e.what());
                    r->Destroy();
                    continue;
                }
                break;
            default:
                break;
        }
        if (!ready) continue;
        Call(owner, "routine", [&] { StepRoutine(*r); });
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->finished; }),
                    routines_.end());
}

void Engine::DeliverApplicationEvents() {
    std::vector<ApplicationEvent> events;
    // Events raised by the handlers below land in the emptied list and wait for the next frame.
    events.swap(app_.pendingEvents);
    for (ApplicationEvent ev : events) {
        // The state changes before the callbacks, so handlers already see the new value.
        switch (ev) {
            case ApplicationEvent::Pause:
                app_.paused = true;
                break;
            case ApplicationEvent::Resume:
                app_.paused = false;
                break;
            case ApplicationEvent::Focus:
                app_.focused = true;
                break;
            case ApplicationEvent::Unfocus:
                app_.focused = false;
                break;
            case ApplicationEvent::Quit:
                break;
        }
        size_t n = registry_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = registry_[i];
            // Disabled components are told too: only the object's active state and a completed or
            // begun Awake count.
            if (!c || c->IsDestroying() || !c->awoken_ || !c->owner_->activeInHierarchy_) continue;
            switch (ev) {
                case ApplicationEvent::Pause:
                    Call(c, "OnApplicationPause", [&] { c->OnApplicationPause(true); });
                    break;
                case ApplicationEvent::Resume:
                    Call(c, "OnApplicationPause", [&] { c->OnApplicationPause(false); });
                    break;
                case ApplicationEvent::Focus:
                    Call(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(true); });
                    break;
                case ApplicationEvent::Unfocus:
                    Call(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(false); });
                    break;
                case ApplicationEvent::Quit:
                    Call(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
                    break;
            }
        }
        // Set after the quit callbacks, so while they run this event hasn't yet raised the flag.
        if (ev == ApplicationEvent::Quit) app_.quitRequested = true;
    }
}

namespace {
void MarkTree(GameObject* g) {
    g->ForEachDescendant([](GameObject* d) {
        for (auto& c : d->Components()) c->StopAllRoutines();
    });
}
}  // namespace

void Engine::MarkDestroy(Object* o) {
    // An object already marked, directly or through an ancestor, isn't queued twice.
    if (!o || o->destroying_) return;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        // The tree is flagged at once, so the frame loops skip it from now on, though its memory
        // stays until the destruction pass.
        g->ForEachDescendant([](GameObject* d) {
            d->destroying_ = true;
            for (auto& c : d->components_) c->destroying_ = true;
        });
        MarkTree(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        c->destroying_ = true;
        c->StopAllRoutines();
    } else {
        o->destroying_ = true;
    }
    pendingDestroy_.emplace_back(o);
}

void Engine::RunDestructionPass() {
    // Repeats because OnDestroy may mark more objects. Swapping the list out lets those callbacks
    // append to it while the batch is walked.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;  // went with an ancestor
            if (auto* g = dynamic_cast<GameObject*>(o))
                DeleteObject(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DeleteComponent(c);
        }
    }
}

void Engine::DeleteObject(GameObject* g) {
    // Tells afterwards whether a callback got the object itself deleted, in which case g must not
    // be touched.
    Ref<GameObject> self(g);
    // Callbacks first (parents before children), on a snapshot: they may destroy or create.
    std::vector<Ref<Component>> comps;
    g->ForEachDescendant([&](GameObject* d) {
        for (auto& c : d->components_) comps.emplace_back(c.get());
    });
    for (auto& r : comps) {
        Component* c = r.get();
        // A component that was never awoken gets neither OnDisable nor OnDestroy.
        if (!c || !c->awoken_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Call(c, "OnDisable", [&] { c->OnDisable(); });
        }
        Call(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (!self) return;
    // Walks the tree anew instead of the snapshot, since callbacks may have added components.
    // Registry slots are raw pointers and must be null before the memory goes.
    g->ForEachDescendant([&](GameObject* d) {
        for (auto& c : d->components_) {
            if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c.get())
                registry_[c->registryIndex_] = nullptr;
            c->StopAllRoutines();
        }
    });
    registryDirty_ = true;
    std::unique_ptr<GameObject> holder;
    g->DetachFromParent(holder);
    holder.reset();
}

// The same order as for an object: callbacks, registry slot, routines. Erasing from the owner's
// list comes last because it frees c.
void Engine::DeleteComponent(Component* c) {
    if (c->awoken_) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Call(c, "OnDisable", [&] { c->OnDisable(); });
        }
        Call(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c)
        registry_[c->registryIndex_] = nullptr;
    registryDirty_ = true;
    c->StopAllRoutines();
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Closes the gaps while keeping the order, and so the update order. For [A, null, B], B moves to
// slot 1 and its registryIndex_ becomes 1.
void Engine::CompactRegistry() {
    if (!registryDirty_) return;
    registryDirty_ = false;
    size_t w = 0;
    for (size_t i = 0; i < registry_.size(); ++i) {
        if (!registry_[i]) continue;
        registry_[w] = registry_[i];
        registry_[w]->registryIndex_ = w;
        ++w;
    }
    registry_.resize(w);
}

// Only marks the roots; they are freed in the next destruction pass.
void Engine::DestroyNonPersistent() {
    for (auto& root : roots_)
        if (!root->persistent_) MarkDestroy(root.get());
}

void Engine::DestroyAll() {
    // OnDestroy may create new roots, so the pass repeats, at most eight times in case they keep
    // coming. Roots still left are then released by the clear, without passing through
    // DeleteObject.
    for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
        for (auto& root : roots_) MarkDestroy(root.get());
        RunDestructionPass();
    }
    roots_.clear();
    registry_.clear();
    pendingStart_.clear();
    stillWaiting_.clear();
    for (auto& r : routines_) r->Destroy();
}

}  // namespace engine
