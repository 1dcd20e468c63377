#include "lobby/title/UILoading.h"

#include <string>

#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Texture.h"
#include "ui/TibLabelChangerParser.h"

int UILoading::TipIndex(int stored) {
    // A negative value would name a tip that does not exist.
    return (stored < 0 || stored >= TOTAL_NUM) ? 0 : stored;
}

void UILoading::Start() {
    const int i = TipIndex(PlayerPrefManager::GetIntForKey(PlayerPrefManager::LOADING_TUTORIAL_INDEX));
    if (auto* texture = _texTutorial.get())
        texture->SetTexture("textures/tutorial_0" + std::to_string(i + 1));
    if (auto* tip = _lcpTutorial.get()) tip->SetLabel(i);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::LOADING_TUTORIAL_INDEX, i + 1);
    auto* global = GlobalData::Instance();
    const bool live = global ? global->IsLive() : true;
    StartRoutine(
        StartLoad(static_cast<int>(live ? LevelManager::SCENE::GAMEPLAY : LevelManager::SCENE::REPLAY)));
}

engine::Routine UILoading::StartLoad(int index) {
    // Loaded at once and held back until the screen has shown for its time; a later load (a
    // return to the start after a lost connection) takes the held one's place.
    _operation = LevelManager::LoadLevel(static_cast<LevelManager::SCENE>(index));
    _operation->allowSceneActivation = false;
    if (_isDone) co_return;
    _isDone = true;
    auto operation = _operation;
    while (operation->progress < 0.9f) {
        if (auto* bar = _progressBar.get()) bar->SetValue(operation->progress);
        co_await engine::NextFrame();
    }
}

void UILoading::Update() {
    // Real frame time: a paused game clock left over from a match must not hold the screen.
    _timePassed += engine::Time::UnscaledDeltaTime();
    if (auto* bar = _progressBar.get()) bar->SetValue(_timePassed);
    if (_timePassed >= kMinShowSeconds && _operation) _operation->allowSceneActivation = true;
}
