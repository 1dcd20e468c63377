#pragma once

namespace engine {
class SceneManager;
}

// Registers the six scenes under their LevelManager::SCENE indices and the templates the start-up
// needs. The client's main() calls it once; tests call it on their own engine.
void RegisterScenes(engine::SceneManager& scenes);
// The start-up template ("InitPrefabs").
void RegisterCoreTemplates();

// What each scene holds when it loads (the objects and the links an editor would set).
void BuildInitScene();
void BuildTitleScene();
void BuildLobbyScene();
void BuildGamePlayScene();
void BuildReplayScene();
void BuildLoadingScene();
