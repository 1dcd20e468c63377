#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load. With AllowSceneActivation false the load holds at
// progress 0.9 until it is set true.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    int sceneIndex = -1;
};

// Scenes are registered by index with a builder that creates the scene's objects and wires what
// an editor would bind. Loading replaces every object not kept by DontDestroyOnLoad.
class SceneManager {
public:
    using Builder = std::function<void()>;

    void Register(int index, std::string name, Builder builder);
    bool Has(int index) const { return scenes_.count(index) != 0; }
    // Single-mode asynchronous load: completes at the start of a later frame, after the
    // destruction pass of the frame that asked for it.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    int ActiveSceneIndex() const { return active_; }
    std::string ActiveSceneName() const;
    std::string SceneName(int index) const;

    // Called after a scene has been built, with its index.
    int AddSceneLoadedListener(std::function<void(int)> listener);
    void RemoveSceneLoadedListener(int id);

    // Static facade over the running engine's scene manager.
    static SceneManager& Get();
    static std::shared_ptr<AsyncOperation> LoadScene(int index) { return Get().LoadSceneAsync(index); }

    // Frame step (1): finishes the first pending load that may activate.
    void ProcessPending();

private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    std::map<int, Scene> scenes_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::map<int, std::function<void(int)>> listeners_;
    int nextListener_ = 1;
    int active_ = -1;
};

}  // namespace engine
