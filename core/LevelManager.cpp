/*
 * Turns scene values into build indexes for loading, and the engine's active index back into a
 * scene value. Both directions are plain casts, so the enumerators must keep the order of the
 * build list.
 */
#include "core/LevelManager.h"

#include "core/LogExtension.h"

void LevelManager::Awake() {
    ClaimInstance();
}

std::shared_ptr<engine::AsyncOperation> LevelManager::LoadLevel(SCENE scene) {
    LogExtension::Log(SceneName(scene), "LoadLevel");
    return engine::SceneManager::LoadScene(static_cast<int>(scene));
}

LevelManager::SCENE LevelManager::ActiveScene() {
    int index = engine::SceneManager::Get().ActiveSceneIndex();
    // Guards the cast below: an index of -1 or 6 has no enumerator and gives INIT.
    if (index < 0 || index >= SceneCount) return SCENE::INIT;
    return static_cast<SCENE>(index);
}

std::string_view LevelManager::SceneName(SCENE scene) {
    switch (scene) {
        case SCENE::INIT:
            return "INIT";
        case SCENE::TITLE:
            return "TITLE";
        case SCENE::LOBBY:
            return "LOBBY";
        case SCENE::GAMEPLAY:
            return "GAMEPLAY";
        case SCENE::REPLAY:
            return "REPLAY";
        case SCENE::LOADING:
            return "LOADING";
    }
    return "UNKNOWN";
}
