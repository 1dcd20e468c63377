#pragma once

#include <string>
#include <string_view>

#include "core/SystemLanguage.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

// Chooses the current text language (the stored choice, else the system language) and stores a
// new choice. The stored form is a code: "KO", "TW", "JA", "ES" or "EN".
class LanguageManager : public engine::Singleton<LanguageManager> {
public:
    static constexpr const char* LangKOStr = "KO";
    static constexpr const char* LangTWStr = "TW";
    static constexpr const char* LangJAStr = "JA";
    static constexpr const char* LangESStr = "ES";
    static constexpr const char* LangENStr = "EN";
    // Kept for the screens' own tables; nothing here reads it.
    enum class LangType { EN = 0, ES = 1, KO = 2, TW = 3, JA = 4 };

    // Chooses the language at once, when created, so that the string table's first lookup has it.
    void Awake() override;

    // Unset until the first choice.
    SystemLanguage CurrentLangType() const { return _currentLangType; }
    void SetCurrentLangType(SystemLanguage language) { _currentLangType = language; }

    // The stored code when there is one, else the device's system language.
    void SetCurrentLang();
    // False, storing nothing, when `lang` is already the current language; otherwise makes it current,
    // stores its code in the preference "lang" and returns true.
    bool SaveLanguage(SystemLanguage lang);
    // The current language's code.
    std::string GetCurrentLangType() const;
    // "KO" Korean, "TW" Chinese, "JA" Japanese, "ES" Spanish, anything else English.
    static SystemLanguage GetLangTypeByStringLang(std::string_view langType);
    // The code of a language; any language without its own column is "EN".
    static std::string GetLangTypeBySystemLang(SystemLanguage langType);

    // A language-specific sprite holder; nothing sets it.
    engine::Ref<engine::GameObject> _currentLangTypeObj;

private:
    SystemLanguage _currentLangType = SystemLanguage::Unset;
};
