#pragma once

#include <memory>
#include <string_view>

#include "engine/SceneManager.h"
#include "engine/Singleton.h"

// Every scene change of the game goes through LoadLevel, by scene index.
class LevelManager : public engine::Singleton<LevelManager> {
public:
    // The value is the scene's index in the build list.
    enum class SCENE { INIT = 0, TITLE = 1, LOBBY = 2, GAMEPLAY = 3, REPLAY = 4, LOADING = 5 };
    static constexpr int SceneCount = 6;

    void Awake() override;

    // Starts an asynchronous single-mode load of the scene and returns at once; the scene
    // activates once loaded, at the start of a later frame. Static so that a load asked for while
    // the managers are being torn down (or before they exist) still happens.
    static std::shared_ptr<engine::AsyncOperation> LoadLevel(SCENE scene);

    // The scene built last; INIT before any scene was built.
    static SCENE ActiveScene();
    static std::string_view SceneName(SCENE scene);
};
