/*
 * Shows a new version's description and ends the app whichever button is pressed. Create fills the
 * window through SetInfo, whose stored copy of the info later supplies the link for OK and the
 * mandatory flag for the back key.
 */
#include "lobby/title/PopupUpdateInfo.h"

#include "core/PlatformServices.h"
#include "core/SoundPlayer.h"
#include "core/TibUtil.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "platform/Native.h"
#include "ui/PopupManager.h"

namespace {

void Click() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
}

}  // namespace

PopupUpdateInfo* PopupUpdateInfo::Create(const UpdateInfo& info, bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupUpdateInfo: no popup manager in this scene");
        return nullptr;
    }
    PopupUpdateInfo* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupUpdateInfo>();
        if (made) made->SetInfo(info);
    });
    return made;
}

void PopupUpdateInfo::SetInfo(const UpdateInfo& info) {
    _updateInfo = info;
    if (auto* label = _lbDescr.get()) label->SetText(TibUtil::AdjustLine(info.descr));
}

void PopupUpdateInfo::OnClickOK() {
    // A set urlOpener takes the place of the platform call. Its result is not read, so the app
    // quits whether or not the page opened.
    if (urlOpener) {
        urlOpener(_updateInfo.updateUrl);
    } else {
        // Only an http or https address goes to the browser, as one argument, without a shell.
        platform::NativePlatform native(PlatformServices::Settings());
        native.OpenUrl(_updateInfo.updateUrl);
    }
    TibUtil::Quit();
}

void PopupUpdateInfo::OnClickCancel() {
    Click();
    TibUtil::Quit();
}

void PopupUpdateInfo::OnBackBtnClick() {
    Click();
    // A mandatory update sends the back key through OK, so the link is opened before the app ends;
    // otherwise it just quits.
    if (_updateInfo.mandatory)
        OnClickOK();
    else
        OnClickCancel();
}
