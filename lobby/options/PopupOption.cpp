/*
 * Drives the options popup: sound and notification toggles, language, cloud save and load,
 * sign-in, and links to web pages. SetInfo fills the controls from the stored preferences, and
 * each toggle's change handler writes its value back. SetLoginBtn redraws whatever depends on
 * being signed in and runs again after each sign-in or sign-out. Actions that replace or wipe
 * local data ask for confirmation first. Callbacks that may outlive the popup hold a Ref and test
 * it before touching the popup.
 */
#include "lobby/options/PopupOption.h"

#include <algorithm>

#include "core/BGMPlayer.h"
#include "core/Build.h"
#include "core/DataParser.h"
#include "core/GameContext.h"
#include "core/LanguageManager.h"
#include "core/LevelManager.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "core/SoundPlayer.h"
#include "core/SystemLanguage.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/gui/Label.h"
#include "engine/gui/Toggle.h"
#include "league/LeagueManager.h"
#include "lobby/options/PopupLanguages.h"
#include "match/online/CNetworkManager.h"
#include "platform/Native.h"
#include "ui/PopupCommonAlert.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibSwitch.h"

namespace {

void Click() {
    if (auto* player = SoundPlayer::Instance()) player->Play(SoundPlayer::SOUND::CLICK);
}

bool SignedIn() {
    auto* context = GameContext::Instance();
    return context && context->Logined();
}

// Empty without a language manager, so comparisons with "JA" fail and the Facebook page is used.
std::string LanguageCode() {
    auto* languages = LanguageManager::Instance();
    return languages ? languages->GetCurrentLangType() : std::string();
}

// Writes 1 or 0, the form SetInfo reads back. A missing toggle leaves the stored preference as it
// was.
void Store(const char* key, const engine::Ref<gui::Toggle>& toggle) {
    if (auto* t = toggle.get()) PlayerPrefManager::SetIntForKey(key, t->Value() ? 1 : 0);
}

}  // namespace

// The device's own texts must not change what the inquiry service reads.
std::string PopupOption::QueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // These characters have a meaning of their own in a query, so they are written as a
        // percent sign and two hex digits: "&" is 0x26, its halves 2 and 6 pick the digits, and
        // "a&b" becomes "a%26b". Everything else, spaces included, passes unchanged.
        if (c == '&' || c == '=' || c == '#' || c == '?' || c == '%' || c == '+') {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

bool PopupOption::OpenUrl(const std::string& url) {
    // When set, urlOpener takes over completely and its result is returned; the platform is then
    // not involved.
    if (urlOpener) return urlOpener(url);
    // Only an http or https address goes to the browser, as one argument, without a shell.
    platform::NativePlatform native(PlatformServices::Settings());
    return native.OpenUrl(url);
}

std::string PopupOption::GetUserInquiryUrl(const std::string& baseUrl) {
    auto* context = GameContext::Instance();
    std::string url = baseUrl + "?";
    // Every parameter starts with "&", the first one too, so the query begins "?&consultCn=".
    // Without a context the id is left empty but the parameter stays.
    url += "&consultCn=" + (context ? context->FId() : std::string());
    url += "&device=" + QueryValue(TibUtil::GetModel());
    url += "&osType=Android";
    url += "&osVersion=" + QueryValue(TibUtil::GetOsVersion());
    url += std::string("&gameVersion=") + Build::CLIENT_VER;
    // QueryValue lets spaces through, so they are taken out here from the whole address: a model
    // "Pixel 7" is sent as "Pixel7".
    url.erase(std::remove(url.begin(), url.end(), ' '), url.end());
    return url;
}

PopupOption* PopupOption::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupOption: no popup manager in this scene");
        return nullptr;
    }
    PopupOption* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupOption>();
        // If the template lacks this component, made stays null and so does the result of Create.
        if (made) made->SetInfo();
    });
    return made;
}

void PopupOption::SetInfo() {
    // The games-service id that names the player's mailbox (empty while signed out), not the
    // session's.
    const std::string id = LeagueManager::PlayerId();
    LogExtension::Log(id, "id");
    if (auto* label = _lbId.get()) label->SetText("ID : " + id);
    if (auto* label = _lbBuildNum.get()) label->SetText(Build::CLIENT_VER);
    auto set = [](const engine::Ref<gui::Toggle>& toggle, const char* key) {
        // Only a stored 1 shows as on; any other number shows as off.
        if (auto* t = toggle.get()) t->SetValue(PlayerPrefManager::GetIntForKey(key) == 1);
    };
    set(_toggleMusic, PlayerPrefManager::MUSIC_ON);
    set(_toggleSound, PlayerPrefManager::SOUND_ON);
    set(_toggleNoti, PlayerPrefManager::NOTI_ON);
    set(_toggleVib, PlayerPrefManager::VIBRATION_ON);
    if (auto* label = _lbLang.get())
        if (auto* table = DataParser::Instance()) label->SetText(table->GetStringById("PopupLanguages_002"));
    if (auto* fanpage = _FanpageButtonSwitch.get())
        fanpage->SetCase(LanguageCode() == "JA" ? "Twitter" : "Facebook");
    SetLoginBtn();
}

void PopupOption::SetLoginBtn() {
    if (auto* os = _swtOSLoginBtnSwitch.get()) os->SetCase("AOS");
    const bool signedIn = SignedIn();
    // Caption 1 is for signed in and 0 for signed out. Both buttons get it, whichever of them the
    // platform switch shows.
    for (auto* caption : {_lcpGoogle.get(), _lcpApple.get()})
        if (caption) caption->SetLabel(signedIn ? 1 : 0);
    // The cloud notice is visible only while signed out, when the cloud buttons answer with an
    // alert instead of acting.
    if (auto* notice = _swtLoginCheckForCloudSwitch.get()) notice->SetCase(signedIn ? "off" : "on");
}

// For each toggle the click handler only makes the sound; the value is applied and stored in the
// matching change handler.
void PopupOption::OnClickMusic() {
    Click();
}

void PopupOption::OnToggleMusicChanged() {
    auto* toggle = _toggleMusic.get();
    if (!toggle) return;
    // Music is switched at once as well as stored; the other three toggles are only stored here.
    if (auto* music = BGMPlayer::Instance()) music->SetEnable(toggle->Value());
    Store(PlayerPrefManager::MUSIC_ON, _toggleMusic);
}

void PopupOption::OnClickSound() {
    Click();
}

void PopupOption::OnToggleSoundChanged() {
    Store(PlayerPrefManager::SOUND_ON, _toggleSound);
}

void PopupOption::OnClickNotice() {
    Click();
}

void PopupOption::OnToggleNotiChanged() {
    Store(PlayerPrefManager::NOTI_ON, _toggleNoti);
}

void PopupOption::OnClickVib() {
    Click();
}

void PopupOption::OnToggleVibChanged() {
    Store(PlayerPrefManager::VIBRATION_ON, _toggleVib);
}

void PopupOption::OnClickLanguage() {
    Click();
    PopupLanguages::Create(true, true);
}

void PopupOption::OnClickCloudDataSave() {
    Click();
    // The cloud actions need a signed-in player; the alert replaces the action and nothing is
    // saved.
    if (!SignedIn()) {
        PopupCommonAlert::Create("Option_CloudSave_005");
        return;
    }
    if (auto* inventory = LocalInventory::Instance()) inventory->SavedInventoryToCloud();
    PopupCommonAlert::Create("Option_CloudSave_006");
}

void PopupOption::OnClickCloudDataLoad() {
    Click();
    if (!SignedIn()) {
        PopupCommonAlert::Create("Option_CloudSave_005");
        return;
    }
    // The cloud copy replaces every local record: the player says so first.
    // Over the options, so that cancel goes back to them.
    PopupCommonConfirm::Create(
        "Option_CloudLoad_Confirm",
        [] {
            if (auto* inventory = LocalInventory::Instance()) inventory->LoadInventoryFromCloud();
            // After the confirmation has closed itself, so that it does not close the alert instead.
            engine::MainThread::Post([] { PopupCommonAlert::Create("Option_CloudSave_007"); });
        },
        nullptr, true);
}

void PopupOption::OnClickReload() {
    LoadTitleScene();
}

void PopupOption::OnClickGoogle() {
    Click();
    auto* context = GameContext::Instance();
    if (!context) return;
    // One button serves both directions: signed in, it offers to sign out; signed out, it starts
    // the sign-in.
    if (context->Logined()) {
        // Signing out wipes the saved data on this device: the player says so first.
        engine::Ref<PopupOption> self(this);
        PopupCommonConfirm::Create(
            "Option_Logout_Confirm",
            [self] {
                // Posted so that it runs after the confirmation has finished with its own
                // callback. The sign-out and the wipe do not depend on the popup; only the redraw
                // at the end does, and it is skipped if the popup is gone.
                engine::MainThread::Post([self] {
                    if (auto* signedIn = GameContext::Instance()) signedIn->SignOut();
                    if (auto* inventory = LocalInventory::Instance()) inventory->ResetData();
                    if (auto* popup = self.get()) popup->SetLoginBtn();
                });
            },
            nullptr, true);
        return;
    }
    engine::Ref<PopupOption> self(this);
    context->SignIn(
        [self] {
            if (auto* popup = self.get()) popup->SetLoginBtn();
        },
        [self] {
            // The popup may be gone by then; the restart must still happen.
            if (auto* popup = self.get()) {
                // The routine runs on the popup, so it is used only while the popup exists. The
                // other branch does the same disconnect and load, without the half-second wait.
                popup->StartRoutine(popup->LoadInitScene());
            } else {
                if (auto* network = CNetworkManager::Instance()) network->Disconnect();
                LevelManager::LoadLevel(LevelManager::SCENE::INIT);
            }
        });
}

engine::Routine PopupOption::LoadInitScene() {
    co_await engine::Wait(0.5f);
    // The network connection is dropped before the first scene loads, so the restart does not
    // begin with the old connection open.
    if (auto* network = CNetworkManager::Instance()) network->Disconnect();
    LevelManager::LoadLevel(LevelManager::SCENE::INIT);
}

void PopupOption::LoadTitleScene() {
    LevelManager::LoadLevel(LevelManager::SCENE::TITLE);
}

void PopupOption::SignOut() {
    // The remembered login method is removed before the title scene loads, so that scene no longer
    // finds one.
    PlayerPrefManager::Remove(PlayerPrefManager::LAST_LOGIN_METHOD);
    LoadTitleScene();
}

void PopupOption::OnClickFanpage() {
    Click();
    // The same test as in SetInfo, so the address opened matches the picture on the button; change
    // both together.
    OpenUrl(LanguageCode() == "JA" ? GameConstant::FANPAGE_TWITTER : GameConstant::FANPAGE_FACEBOOK);
}

void PopupOption::OnClickHelp() {
    Click();
    auto* languages = LanguageManager::Instance();
    // Korean has its own help page; every other language, or a missing language manager, gets the
    // English one.
    const bool korean = languages && languages->CurrentLangType() == SystemLanguage::Korean;
    OpenUrl(korean ? GameConstant::HELP_URL_KR : GameConstant::HELP_URL_EN);
}

void PopupOption::OnClickInquire() {
    Click();
    // No inquiry address configured: nothing to open.
    if (!GameConstant::INQUIRY_URL || GameConstant::INQUIRY_URL->empty()) return;
    OpenUrl(GetUserInquiryUrl(*GameConstant::INQUIRY_URL));
}

void PopupOption::OnClickTerm() {
    Click();
    // The terms button and the policy button open the same address.
    OpenUrl(GameConstant::POLICY_URL);
}

void PopupOption::OnClickPolicy() {
    Click();
    OpenUrl(GameConstant::POLICY_URL);
}
