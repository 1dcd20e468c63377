#include "ui/PopupError.h"

#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "ui/PopupErrorHooks.h"
#include "ui/PopupManager.h"

PopupError* PopupError::Create(const std::string& strContent, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupError: no popup manager in this scene for: " + strContent);
        return nullptr;
    }
    PopupError* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupError>();
        if (made) made->SetInfo(strContent);
    });
    return made;
}

void PopupError::SetInfo(const std::string& strContent) {
    if (auto* label = _lbContent.get()) {
        // Shown as given: no lookup and no colour markup.
        label->SetSupportEncoding(false);
        label->SetText(strContent);
    }
}

void PopupError::OnClickOK() {
    // One restart, however often OK is pressed.
    if (_restarting) return;
    _restarting = true;
    StartRoutine(Restart());
}

void PopupError::OnClickClose() {
    // Once the restart has begun the dialog stays until the scene goes, so the restart is not lost.
    if (_restarting) return;
    UIFullScreenPopup::OnClickClose();
}

engine::Routine PopupError::Restart() {
    co_await engine::Wait(kRestartDelay);
    if (PopupErrorHooks::beforeRestart) PopupErrorHooks::beforeRestart();
    LevelManager::LoadLevel(LevelManager::SCENE::INIT);
}
