#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScriptCipher.h"
#include "core/StringData.h"
#include "core/SystemLanguage.h"
#include "engine/Singleton.h"

// The string table: loads "string_data.json" at the first frame and answers text lookups by id in
// the current language. An id the table lacks reads as the id itself, so plain texts pass through
// the same path. A table that cannot be read or parsed is reported and leaves the table empty but
// loaded: every text then shows as its id, and nothing waits for the table for ever.
//
// The file is a JSON array of rows {"ID", "KO", "TW", "JP", "ES", "EN"}, plain or scrambled: the
// scrambled form starts with a two-byte head marker, and every later byte is scrambled by a fixed
// per-byte transform (EncryptScript writes it, DecryptScript undoes it in place).
class DataParser : public engine::Singleton<DataParser> {
public:
    static constexpr const char* kStringDataName = "string_data";
    static constexpr std::array<std::uint8_t, 2> kHeadMarker = ScriptCipher::kHeadMarker;

    void Awake() override;
    void Start() override;

    // Set once the table has been read, or found unreadable; false until the first frame.
    bool IsLoaded() const { return _isLoaded; }
    std::size_t Count() const { return stringDatas.size(); }

    // The row's text in the current language (English when no LanguageManager exists); an id the
    // table lacks gives the id itself, a row without that language's text gives "".
    std::string GetStringById(std::string_view id);
    // Whether the table has the id, without a warning when it has not.
    bool HasId(std::string_view id) const { return stringDatas.find(id) != stringDatas.end(); }
    // The row, or null after the warning "String ID null : " + id. Valid until the table reloads.
    const StringData* GetStringData(std::string_view ID) const;
    // The row's text in GetCurrentLangType(); null for a null row or a missing text.
    std::optional<std::string> GetStringByStringData(const StringData* data);
    std::string GetStringByIdForceLanguage(std::string_view id, SystemLanguage forceLangType) const;
    // The row's column for a language: the Chinese family TW, Japanese JA, Korean KO, Spanish ES,
    // anything else EN. A missing or empty column gives null; no other column stands in.
    static std::optional<std::string> GetString(const StringData* stringData, SystemLanguage currentLangType);
    // The cached language, refreshed from LanguageManager.
    SystemLanguage GetCurrentLangType();

    void ParseData();
    // Reads the packaged "<filename>.json" (in a debug build, a copy in AppContext's resource folder
    // wins) and parses it.
    void ParseStringData(std::string_view filename);
    // Replaces the table with the rows of a plain or scrambled file's bytes; `source` names the
    // file in the log. False (table empty, still loaded) when the bytes are not a string table.
    bool LoadBytes(std::vector<std::uint8_t> bytes, std::string_view source);

    // When the buffer starts with the head marker, unscrambles bytes 2 to nSize in place and
    // returns true; otherwise leaves the bytes alone and returns false.
    static bool DecryptScript(std::vector<std::uint8_t>& pBuffer, std::size_t nSize);
    // The scrambled form of a text: the head marker followed by the scrambled bytes.
    static std::vector<std::uint8_t> EncryptScript(std::string_view text);

private:
    std::map<std::string, StringData, std::less<>> stringDatas;
    std::vector<std::uint8_t> _jsonFileByte;
    SystemLanguage _currentLangType = SystemLanguage::Unset;
    bool _isLoaded = false;
};
