#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIFullScreenPopup.h"

namespace gui {
class Label;
class Toggle;
}  // namespace gui
class TibColorChanger;
class TibLabelChangerParser;
class TibSwitch;

// The lobby's settings: sound, music, notice and vibration switches, the language, the cloud save,
// the games-service sign-in and the web pages.
class PopupOption : public UIFullScreenPopup {
public:
    static constexpr const char* kTemplate = "PopupOption";

    engine::Ref<gui::Toggle> _toggleMusic, _toggleSound, _toggleNoti, _toggleVib;
    engine::Ref<gui::Label> _lbLang, _lbId, _lbBuildNum;
    engine::Ref<TibSwitch> _swtOSLoginBtnSwitch, _swtLoginCheckForCloudSwitch, _FanpageButtonSwitch;
    engine::Ref<engine::GameObject> _btnGoogle, _btnApple;
    engine::Ref<TibLabelChangerParser> _lcpGoogle, _lcpApple;
    engine::Ref<TibColorChanger> _ccGoogle, _ccApple;

    // Opens a web address in the system browser; tests replace it.
    static inline std::function<bool(const std::string&)> urlOpener;

    static PopupOption* Create(bool isAccumulate = false, bool hasDimmedLayer = true);
    void SetInfo();
    void SetLoginBtn();

    void OnClickMusic();
    void OnToggleMusicChanged();
    void OnClickSound();
    void OnToggleSoundChanged();
    void OnClickNotice();
    void OnToggleNotiChanged();
    void OnClickVib();
    void OnToggleVibChanged();
    void OnClickLanguage();
    void OnClickCloudDataSave();
    void OnClickCloudDataLoad();
    void OnClickReload();
    void OnClickGoogle();
    void OnClickFanpage();
    void OnClickHelp();
    void OnClickInquire();
    void OnClickTerm();
    void OnClickPolicy();

    void LoadTitleScene();
    engine::Routine LoadInitScene();
    void SignOut();

    static std::string GetUserInquiryUrl(const std::string& baseUrl);
    // A device text as a query value: the characters that would start another key, end the query
    // or read as an escape are written as %XX.
    static std::string QueryValue(const std::string& text);

private:
    static bool OpenUrl(const std::string& url);
};
