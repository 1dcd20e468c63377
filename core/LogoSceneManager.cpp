/*
 * Starting the scene launches a timed routine that waits, then asks LevelManager for the title.
 */
#include "core/LogoSceneManager.h"

#include "core/LevelManager.h"

void LogoSceneManager::Start() {
    LoadScene();
}

void LogoSceneManager::LoadScene() {
    StartRoutine(LoadTitleAfterDelay());
}

engine::Routine LogoSceneManager::LoadTitleAfterDelay() {
    co_await engine::Wait(2.0);
    LevelManager::LoadLevel(LevelManager::SCENE::TITLE);
}
