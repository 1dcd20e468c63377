/*
 * Loads the string table and answers text lookups from it. Start leads through ParseData and
 * ParseStringData, which picks the bytes, to LoadBytes, which unscrambles a copy, parses it and
 * fills stringDatas. A lookup then takes two steps: GetStringData finds the row by id, and
 * GetString picks the column for a language. Rows without an ID are skipped with a warning, while
 * a document that is not a JSON array empties the table.
 */
#include "core/DataParser.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/AppContext.h"
#include "core/LanguageManager.h"
#include "core/ScriptCipher.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

#ifndef NDEBUG
// A replacement table a developer placed in the data folder; debug builds only, since the folder
// holds nothing the game itself wrote there.
std::optional<std::vector<std::uint8_t>> ReadReplacement(const std::string& fileName) {
    auto* context = AppContext::Instance();
    if (!context) return std::nullopt;
    std::filesystem::path path = context->GetFullResPath(fileName);
    std::error_code ec;
    // The error_code overload makes a failed check count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream buffer directly and do not set the stream's own flags, so what
    // shows up here is chiefly a file that failed to open.
    if (!in.good() && !in.eof()) {
        engine::Log::Error("DataParser: cannot read the replacement string table " + path.string());
        return std::nullopt;
    }
    engine::Log::Warning("DataParser: using the replacement string table " + path.string());
    return bytes;
}
#endif

}  // namespace

void DataParser::Awake() {
    ClaimInstance();
}

void DataParser::Start() {
    ParseData();
}

void DataParser::ParseData() {
    ParseStringData(kStringDataName);
}

void DataParser::ParseStringData(std::string_view filename) {
    const std::string fileName = std::string(filename) + ".json";
    auto bytes = engine::Resources::LoadBytes(fileName);
#ifndef NDEBUG
    // The replacement is used even when the packaged table could not be loaded.
    if (auto replacement = ReadReplacement(fileName)) bytes = std::move(replacement);
#endif
    if (!bytes) {
        engine::Log::Error("DataParser: cannot read the string table " + fileName +
                           "; texts show as their ids");
        stringDatas.clear();
        _jsonFileByte.clear();
        _isLoaded = true;
        return;
    }
    LoadBytes(std::move(*bytes), fileName);
}

bool DataParser::LoadBytes(std::vector<std::uint8_t> bytes, std::string_view source) {
    _jsonFileByte = std::move(bytes);
    // Unscrambling works in place, so it runs on a copy and _jsonFileByte keeps the bytes as they
    // came.
    std::vector<std::uint8_t> pBuffer = _jsonFileByte;
    const bool scrambled = DecryptScript(pBuffer, pBuffer.size());
    // The marker is not part of the JSON: a scrambled file of 10 bytes leaves 8 bytes of text, a
    // plain one all 10. The view points into pBuffer, which must outlive the parsing.
    const std::size_t offset = scrambled ? kHeadMarker.size() : 0;
    std::string_view text(reinterpret_cast<const char*>(pBuffer.data()) + offset, pBuffer.size() - offset);

    // Cleared before parsing, so a failed load never leaves old rows behind. This also invalidates
    // the row pointers GetStringData gave out earlier.
    stringDatas.clear();
    _isLoaded = true;
    auto fail = [&](const std::string& why) {
        engine::Log::Error("DataParser: " + std::string(source) + " is not a string table (" + why +
                           "); texts show as their ids");
        stringDatas.clear();
        return false;
    };

    // The last argument turns exceptions off; bad input comes back as a discarded value, tested
    // next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("bad JSON");
    if (!root.is_array()) return fail("not an array");
    for (std::size_t i = 0; i < root.size(); ++i) {
        const auto& element = root[i];
        if (!element.is_object()) {
            engine::Log::Warning("DataParser: row " + std::to_string(i) + " of " + std::string(source) +
                                 " is not an object; left out");
            continue;
        }
        StringData row(element);
        if (!row.ID) {
            engine::Log::Warning("DataParser: row " + std::to_string(i) + " of " + std::string(source) +
                                 " has no ID; left out");
            continue;
        }
        // Copied out first, because the row, with its ID, is moved into the map in the next
        // statement.
        std::string id = *row.ID;
        // When two rows share an ID, the later one replaces the earlier.
        stringDatas.insert_or_assign(std::move(id), std::move(row));
    }
    return true;
}

bool DataParser::DecryptScript(std::vector<std::uint8_t>& pBuffer, std::size_t nSize) {
    return ScriptCipher::Decrypt(pBuffer, nSize);
}

std::vector<std::uint8_t> DataParser::EncryptScript(std::string_view text) {
    return ScriptCipher::Encrypt(text);
}

const StringData* DataParser::GetStringData(std::string_view ID) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = stringDatas.find(ID);
    if (it != stringDatas.end()) return &it->second;
    engine::Log::Warning("String ID null : " + std::string(ID));
    return nullptr;
}

std::optional<std::string> DataParser::GetString(const StringData* stringData,
                                                 SystemLanguage currentLangType) {
    // Accepting null lets a caller pass the result of GetStringData straight in.
    if (!stringData) return std::nullopt;
    const std::optional<std::string>* column = nullptr;
    // Selects a pointer to the column, so only the chosen text is copied, and only if it is not
    // empty.
    switch (currentLangType) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            column = &stringData->TW;
            break;
        case SystemLanguage::Japanese:
            column = &stringData->JA;
            break;
        case SystemLanguage::Korean:
            column = &stringData->KO;
            break;
        case SystemLanguage::Spanish:
            column = &stringData->ES;
            break;
        default:
            column = &stringData->EN;
            break;
    }
    if (!*column || (*column)->empty()) return std::nullopt;
    return **column;
}

SystemLanguage DataParser::GetCurrentLangType() {
    auto* languages = LanguageManager::Instance();
    // The first call fills the cache, with English if there is no LanguageManager. Later calls
    // follow the manager: a cached English becomes Korean once the manager reports Korean. If the
    // manager is gone, the last cached language stays.
    if (_currentLangType == SystemLanguage::Unset)
        _currentLangType = languages ? languages->CurrentLangType() : SystemLanguage::English;
    else if (languages && languages->CurrentLangType() != _currentLangType)
        _currentLangType = languages->CurrentLangType();
    return _currentLangType;
}

std::optional<std::string> DataParser::GetStringByStringData(const StringData* data) {
    return GetString(data, GetCurrentLangType());
}

std::string DataParser::GetStringById(std::string_view id) {
    const StringData* row = GetStringData(id);
    if (!row) return std::string(id);
    auto* languages = LanguageManager::Instance();
    // Asks the manager directly and leaves _currentLangType alone, so without a manager this gives
    // English even if another language was cached.
    return GetString(row, languages ? languages->CurrentLangType() : SystemLanguage::English).value_or("");
}

// Consults neither the manager nor the cached language, so it can be const and does not affect
// other lookups.
std::string DataParser::GetStringByIdForceLanguage(std::string_view id, SystemLanguage forceLangType) const {
    const StringData* row = GetStringData(id);
    if (!row) return std::string(id);
    return GetString(row, forceLangType).value_or("");
}
