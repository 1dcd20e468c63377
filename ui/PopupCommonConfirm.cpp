/*
 * Creates the two-button confirmation through the popup manager and sends both answers through
 * Answer, which lets one of them count. Create gives null when there is no manager or the made
 * object lacks this component.
 */
#include "ui/PopupCommonConfirm.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"

PopupCommonConfirm* PopupCommonConfirm::Create(const std::string& code, Callback okCallback,
                                               Callback cancelCallback, bool isAccumulate,
                                               bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupCommonConfirm: no popup manager in this scene for " + code);
        return nullptr;
    }
    PopupCommonConfirm* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupCommonConfirm>();
        if (made) made->SetInfo(code, std::move(okCallback), std::move(cancelCallback));
    });
    return made;
}

void PopupCommonConfirm::SetInfo(const std::string& code, Callback okCallback, Callback cancelCallback) {
    if (auto* content = _lpContent.get()) content->SetId(code);
    _okCallback = std::move(okCallback);
    _cancelCallback = std::move(cancelCallback);
}

// The callback comes by value, so the copy being run survives the clearing of both members below.
void PopupCommonConfirm::Answer(Callback callback) {
    // One answer only: a second one in the same frame would run a callback twice and close another
    // popup.
    if (_answered) return;
    _answered = true;
    // Both are dropped, since whatever they captured is no longer needed once an answer is in.
    _okCallback = nullptr;
    _cancelCallback = nullptr;
    if (callback) callback();
    // The manager is looked up after the callback has run, as that may have changed the scene and
    // left none.
    if (auto* manager = PopupManager::Instance()) manager->RemovePopup();
}

void PopupCommonConfirm::OnClickedOK() {
    Answer(_okCallback);
}

void PopupCommonConfirm::OnClickedCancel() {
    Answer(_cancelCallback);
}
