/*
 * Shows the outdated-version notice and sends OK and close alike through OnClickedOK, which opens
 * the store page first and then closes the window.
 */
#include "lobby/title/PopupUpdateAlert.h"

#include "core/Browser.h"
#include "data/GameConstant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/PopupManager.h"

PopupUpdateAlert* PopupUpdateAlert::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupUpdateAlert: no popup manager in this scene");
        return nullptr;
    }
    PopupUpdateAlert* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupUpdateAlert>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupUpdateAlert::OnClickedOK() {
    Browser::OpenURL(GameConstant::STORE_GOOGLE);
    // The base class must be named: a plain OnClickClose() would reach the override below, which
    // calls back here without end.
    UIFullScreenPopup::OnClickClose();
}

void PopupUpdateAlert::OnClickClose() {
    OnClickedOK();
}
