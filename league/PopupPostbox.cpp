/*
 * Creates the popup through PopupManager and returns its component; the callback writes to a local
 * by reference, so it must run before CreatePopup returns.
 */
#include "league/PopupPostbox.h"

#include "engine/GameObject.h"
#include "ui/PopupManager.h"

PopupPostbox* PopupPostbox::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) return nullptr;
    PopupPostbox* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupPostbox>();
        if (made) made->SetInfo();
    });
    return made;
}
