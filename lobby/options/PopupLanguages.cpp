/*
 * Lets the player choose a text language with a row of toggles. Create builds the popup and
 * SetInfo switches on the toggle of the current language. OnClickConfirm turns the toggles back
 * into a language, saves it and reloads the lobby, or just closes when nothing changes. One table
 * ties list positions to codes and languages for all of these steps.
 */
#include "lobby/options/PopupLanguages.h"

#include <array>
#include <string>

#include "core/LanguageManager.h"
#include "core/LevelManager.h"
#include "core/LogExtension.h"
#include "core/PlayerPrefManager.h"
#include "core/SystemLanguage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Toggle.h"
#include "ui/PopupManager.h"

namespace {

struct Entry {
    const char* code;
    SystemLanguage language;
};
// The order must match _listToggleLang, because toggles and entries are paired by index alone.
constexpr std::array<Entry, 5> kLanguages{{{"EN", SystemLanguage::English},
                                           {"ES", SystemLanguage::Spanish},
                                           {"KO", SystemLanguage::Korean},
                                           {"TW", SystemLanguage::ChineseTraditional},
                                           {"JA", SystemLanguage::Japanese}}};

}  // namespace

int PopupLanguages::LanguageOf(int index) {
    // An index outside the table, such as -1 or 5, falls back to English.
    if (index < 0 || index >= static_cast<int>(kLanguages.size()))
        return static_cast<int>(SystemLanguage::English);
    return static_cast<int>(kLanguages[static_cast<std::size_t>(index)].language);
}

PopupLanguages* PopupLanguages::Create(bool isAccumulate, bool hasDimmedLayer) {
    auto* manager = PopupManager::Instance();
    if (!manager) {
        engine::Log::Warning("PopupLanguages: no popup manager in this scene");
        return nullptr;
    }
    PopupLanguages* made = nullptr;
    manager->CreatePopup(kTemplate, isAccumulate, hasDimmedLayer, [&](engine::GameObject* go) {
        made = go->GetComponent<PopupLanguages>();
        if (made) made->SetInfo();
    });
    return made;
}

void PopupLanguages::SetInfo() {
    auto* languages = LanguageManager::Instance();
    const std::string code = languages ? languages->GetCurrentLangType() : std::string();
    LogExtension::Log(code, "GetCurrentLangType", LogType::Error);
    // Stops at the shorter of the two lists. A code not in the table switches no toggle on.
    for (std::size_t i = 0; i < kLanguages.size() && i < _listToggleLang.size(); ++i)
        if (auto* toggle = _listToggleLang[i].get())
            if (code == kLanguages[i].code) toggle->Set(true, true);
}

void PopupLanguages::OnClickConfirm() {
    int chosen = 0;
    for (std::size_t i = 0; i < _listToggleLang.size() && i < kLanguages.size(); ++i) {
        auto* toggle = _listToggleLang[i].get();
        if (toggle && toggle->Value()) {
            chosen = static_cast<int>(i);
            // The first toggle that is on wins; with none on, chosen stays 0, which is English.
            break;
        }
    }
    auto* languages = LanguageManager::Instance();
    // The stored choice, read back at start-up, can stand for the chosen language under another
    // value (a stored "TW" comes back as Chinese in general): the same code is no change.
    const std::string code = kLanguages[static_cast<std::size_t>(chosen)].code;
    // Both the stored and the running code must match, otherwise the choice is saved again.
    if (languages && PlayerPrefManager::GetStringForKey(PlayerPrefManager::LANG) == code &&
        languages->GetCurrentLangType() == code) {
        UIFullScreenPopup::OnClickClose();
        return;
    }
    // The lobby is reloaded only when the save reports success; otherwise the popup simply closes.
    if (languages && languages->SaveLanguage(static_cast<SystemLanguage>(LanguageOf(chosen)))) {
        LevelManager::LoadLevel(LevelManager::SCENE::LOBBY);
        return;
    }
    UIFullScreenPopup::OnClickClose();
}
