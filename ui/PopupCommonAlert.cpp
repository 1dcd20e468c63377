/*
 * Creates the one-button alert through the popup manager and handles its answer. Create returns
 * null when there is no manager or the made object lacks this component, so callers must check the
 * result.
 */
#include "ui/PopupCommonAlert.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"

PopupCommonAlert* PopupCommonAlert::Create(const std::string& code, Callback callback, bool isAccumulate,
                                           bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupCommonAlert: no popup manager in this scene for " + code);
        return nullptr;
    }
    PopupCommonAlert* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupCommonAlert>();
        if (made) made->SetInfo(code, std::move(callback));
    });
    return made;
}

void PopupCommonAlert::SetInfo(const std::string& code, Callback callback) {
    if (auto* content = _lpContent.get()) content->SetId(code);
    _callback = std::move(callback);
}

void PopupCommonAlert::OnClickedOK() {
    // One answer only: a second one in the same frame would close another popup.
    if (_answered) return;
    _answered = true;
    // Taken out of the popup first, so it can still run once the popup has been closed.
    Callback callback = std::move(_callback);
    // The base version is named outright, because this class's own OnClickClose leads back here.
    UIPopup::OnClickClose();
    if (callback) callback();
}
