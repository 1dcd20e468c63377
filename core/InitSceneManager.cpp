/*
 * Applies the sleep and frame-rate settings on waking, then moves to the title through a delayed
 * routine whose handle turns away overlapping requests.
 */
#include "core/InitSceneManager.h"

#include "core/LevelManager.h"
#include "engine/Application.h"

void InitSceneManager::Awake() {
    // When the claim fails, the application settings stay untouched.
    if (!ClaimInstance()) return;
    engine::Application::SetSleepTimeout(-1);  // never sleep
    engine::Application::SetTargetFrameRate(60);
}

void InitSceneManager::LoadScene() {
    if (loading_.IsRunning()) return;
    loading_ = StartRoutine(LoadTitleAfterDelay());
}

engine::Routine InitSceneManager::LoadTitleAfterDelay() {
    co_await engine::Wait(0.5);
    LevelManager::LoadLevel(LevelManager::SCENE::TITLE);
}
