/*
 * Keeps one current language in memory and mirrors it as a short code in the player preferences.
 * On waking, the stored code or the system language goes through SaveLanguage, the step that
 * updates both copies together. Two static mappings translate between codes and languages.
 */
#include "core/LanguageManager.h"

#include "core/PlayerPrefManager.h"

void LanguageManager::Awake() {
    if (!ClaimInstance()) return;
    SetCurrentLang();
}

void LanguageManager::SetCurrentLang() {
    std::string code = PlayerPrefManager::GetStringForKey(PlayerPrefManager::LANG);
    // An unknown stored code such as "FR" maps to English, so "EN" is then written back over it.
    if (code.empty())
        SaveLanguage(CurrentSystemLanguage());
    else
        SaveLanguage(GetLangTypeByStringLang(code));
}

bool LanguageManager::SaveLanguage(SystemLanguage lang) {
    if (lang == _currentLangType) return false;
    _currentLangType = lang;
    PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, GetLangTypeBySystemLang(lang));
    return true;
}

std::string LanguageManager::GetCurrentLangType() const {
    return GetLangTypeBySystemLang(_currentLangType);
}

SystemLanguage LanguageManager::GetLangTypeByStringLang(std::string_view langType) {
    if (langType == LangKOStr) return SystemLanguage::Korean;
    if (langType == LangTWStr) return SystemLanguage::Chinese;
    if (langType == LangJAStr) return SystemLanguage::Japanese;
    if (langType == LangESStr) return SystemLanguage::Spanish;
    return SystemLanguage::English;
}

std::string LanguageManager::GetLangTypeBySystemLang(SystemLanguage langType) {
    switch (langType) {
        case SystemLanguage::Korean:
            return LangKOStr;
        // All three Chinese variants share one code, so ChineseSimplified is stored as "TW" and
        // reads back as plain Chinese.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return LangTWStr;
        case SystemLanguage::Japanese:
            return LangJAStr;
        case SystemLanguage::Spanish:
            return LangESStr;
        default:
            return LangENStr;
    }
}
