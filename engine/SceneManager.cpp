/*
 * Holds the registered scenes and a queue of load requests, and turns the request at the front
 * into the active scene. LoadSceneAsync only queues; ProcessPending does the teardown, the
 * building and the notifying, for at most one load per call. The caller and the queue share each
 * AsyncOperation: progress written here is seen by the caller, and allowSceneActivation set by the
 * caller is read here.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
    scenes_[index] = Scene{std::move(name), std::move(builder), {}};
}

void SceneManager::SetPreparation(int index, Preparation prepare) {
    if (auto it = scenes_.find(index); it != scenes_.end()) it->second.prepare = std::move(prepare);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex = index;
    if (!Has(index)) {
        Log::Error("LoadScene: no scene registered at index " + std::to_string(index));
        // This operation never enters the queue, so its progress stays 0 and isDone stays false.
        return op;
    }
    // A load held back waits for a word that this request makes moot; left in the queue it would
    // stand before this one for good (a return to the start while a loading screen holds its
    // scene back).
    std::erase_if(pending_,
                  [](const std::shared_ptr<AsyncOperation>& p) { return !p->allowSceneActivation; });
    pending_.push_back(op);
    return op;
}

std::string SceneManager::SceneName(int index) const {
    auto it = scenes_.find(index);
    return it == scenes_.end() ? std::string() : it->second.name;
}

std::string SceneManager::ActiveSceneName() const {
    return SceneName(active_);
}

int SceneManager::AddSceneLoadedListener(std::function<void(int)> listener) {
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    listeners_.erase(id);
}

SceneManager& SceneManager::Get() {
    return Engine::Current()->Scenes();
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    std::shared_ptr<AsyncOperation> op = pending_.front();
    if (auto& prepare = scenes_[op->sceneIndex].prepare) {
        const float done = std::clamp(prepare(), 0.0f, 1.0f);
        if (done < 1.0f) {
            // Preparation fills the first 0.9 of the bar: a share of 0.5 reports 0.45. The load
            // stays at the front and is asked again on the next call.
            op->progress = 0.9f * done;
            return;
        }
    }
    if (!op->allowSceneActivation) {
        op->progress = 0.9f;
        return;
    }
    // Leaves the queue before the builder and listeners run, so a load they request is queued
    // behind a clean front and does not disturb this one.
    pending_.erase(pending_.begin());
    Engine* e = Engine::Current();
    e->DestroyNonPersistent();
    e->RunDestructionPass();
    active_ = op->sceneIndex;
    Log::Info("scene " + std::to_string(active_) + " (" + SceneName(active_) + ") loading");
    auto& scene = scenes_[active_];
    if (scene.builder) Engine::Guard(scene.name, "scene builder", scene.builder);
    op->progress = 1.0f;
    op->isDone = true;
    // The listeners are copied first, so one that adds or removes listeners while running cannot
    // upset the loop.
    std::vector<std::function<void(int)>> run;
    for (auto& [id, l] : listeners_) run.push_back(l);
    for (auto& l : run) Engine::Guard(scene.name, "scene loaded listener", [&] { l(active_); });
}

}  // namespace engine
