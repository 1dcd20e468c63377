/*
 * Creates an alert whose title, body and button text are set by code, and runs its callback on OK.
 * SetInfo fills the parts that are wired and skips the others; Create gives null without a popup
 * manager or without this component on the made object.
 */
#include "ui/PopupCommonHeaderAlert.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSwitch.h"

namespace {
// Must follow SetId, so that the shadow takes over the new text. The search includes inactive
// children, so a hidden shadow is updated too.
void SyncShadowUnder(TibLabelParser* parser) {
    if (!parser) return;
    if (auto* shadow = parser->gameObject()->GetComponentInChildren<TibShadowLabel>(true)) shadow->Sync();
}
}  // namespace

PopupCommonHeaderAlert* PopupCommonHeaderAlert::Create(const std::string& titleCode,
                                                       const std::string& switchContent,
                                                       const std::string& btnCode, Callback callback,
                                                       bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupCommonHeaderAlert: no popup manager in this scene for " + titleCode);
        return nullptr;
    }
    PopupCommonHeaderAlert* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupCommonHeaderAlert>();
        if (made) made->SetInfo(titleCode, switchContent, btnCode, std::move(callback));
    });
    return made;
}

void PopupCommonHeaderAlert::SetInfo(const std::string& titleCode, const std::string& switchContent,
                                     const std::string& btnCode, Callback callback) {
    if (auto* title = _lpTitle.get()) {
        title->SetId(titleCode);
        SyncShadowUnder(title);
    }
    if (auto* body = _swContent.get()) body->SetCase(switchContent);
    if (auto* button = _lpBtnLabel.get()) {
        button->SetId(btnCode);
        SyncShadowUnder(button);
    }
    _callback = std::move(callback);
}

void PopupCommonHeaderAlert::OnClickedOK() {
    // A second press would run the close again and could take away another popup.
    if (_answered) return;
    _answered = true;
    Callback callback = std::move(_callback);
    // Runs while this popup is still open, the other way round from PopupCommonAlert, which closes
    // first.
    if (callback) callback();
    UIPopup::OnClickClose();
}
