#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load. With AllowSceneActivation false the load holds at
// progress 0.9 until it is set true; a later load request takes the place of a load held back, which
// then never completes.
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
    // What a scene must have ready before it can be built (its assets streamed in), asked once a
    // frame while its load is first in the queue: the share done, 0..1. The load reports it as
    // progress up to 0.9 and goes on once it reaches 1.
    using Preparation = std::function<float()>;

    void Register(int index, std::string name, Builder builder);
    void SetPreparation(int index, Preparation prepare);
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
        Preparation prepare;
    };
    std::map<int, Scene> scenes_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::map<int, std::function<void(int)>> listeners_;
    int nextListener_ = 1;
    int active_ = -1;
};

}  // namespace engine
