#pragma once

// Preferences: int, float and string values by key, kept in one JSON file ("prefs.json") in a folder and
// replaced atomically on Save. Each key holds one value of one type; reading it as another type gives the
// caller's default. Changes stay in memory until Save, which writes only when something changed; the
// client saves when it pauses and quits.
//
// A file that cannot be read as preferences is reported, kept aside as "prefs.json.bad" and the store
// starts empty.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kBadSuffix = ".bad";

    // In memory only: Save keeps nothing. For tests.
    PrefsStore();
    // Backed by `folder`/prefs.json, read now. The folder is created on the first Save if missing.
    explicit PrefsStore(const std::filesystem::path& folder);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // Not-a-number and infinities have no JSON form; they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last save. False (with the error logged) when the
    // write failed; the values stay in memory and the next Save tries again.
    bool Save();
    bool HasUnsavedChanges() const;

    bool InMemory() const { return file_.empty(); }
    const std::filesystem::path& File() const { return file_; }

    // Replaces the file writer (default: WriteFileAtomically), so tests can make a write fail.
    using Writer =
        std::function<bool(const std::filesystem::path& file, std::string_view text, std::string* error)>;
    void SetWriterForTests(Writer writer);

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    std::string Serialize() const;

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    Writer writer_;
};

// The process's current store: memory until the client opens the data folder.
class Prefs {
public:
    // Makes `folder`/prefs.json the current store (saving the previous one first if it has changes).
    static void Open(const std::filesystem::path& folder);
    // Makes a fresh in-memory store current. For tests.
    static void UseMemory();
    static std::shared_ptr<PrefsStore> Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
