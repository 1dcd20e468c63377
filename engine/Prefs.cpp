/*
 * Keeps typed preferences in one map guarded by a mutex, and moves them to and from a JSON file
 * with a section per type. A store loads once, in its constructor; after that the getters and
 * setters touch memory alone, and dirty_ records whether Save has anything to write. The static
 * Prefs functions fetch the current store under a second mutex and then call it with that mutex
 * released. Switching stores swaps the pointer first and saves the old store afterwards.
 */
#include "engine/Prefs.h"

#include <cmath>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The file's shape: one object per value type.
struct PrefsFile {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    DIAMOND_JSON_NAMED(PrefsFile, (ints, "int"), (floats, "float"), (strings, "string"))
};

// Gives null both for a missing key and for a key that holds another type, which is how the
// getters fall back to their default in either case. There is no conversion: an int 3 is not found
// as a float. The pointer refers into the map, so use it only while the store's mutex is held.
template <class T>
const T* Find(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values,
              std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& folder) : file_(folder / kFileName) {
    Load();
}

// Runs from the constructor, before another thread can see the store, so it takes no lock. It
// leaves dirty_ false: freshly loaded values need no save.
void PrefsStore::Load() {
    std::error_code ec;
    // The error_code overload does not throw; a failed check also counts as no file.
    if (!std::filesystem::exists(file_, ec)) return;  // first run
    std::string error;
    auto text = ReadWholeFile(file_, &error);
    // Parsed into a separate object so that a failed read puts nothing in values_.
    PrefsFile file;
    if (text && json::Read(*text, file, &error)) {
        // If a key appears in several sections, the later loop wins: string over float, float over
        // int.
        for (auto& [key, v] : file.ints) values_[key] = v;
        for (auto& [key, v] : file.floats) values_[key] = v;
        for (auto& [key, v] : file.strings) values_[key] = std::move(v);
        return;
    }
    std::filesystem::path bad = file_;
    bad += kBadSuffix;
    // Moving the file away keeps the next Save from overwriting its contents.
    std::filesystem::rename(file_, bad, ec);
    if (ec) {
        Log::Error("Prefs: " + file_.string() + " is unreadable (" + error +
                   ") and could not be moved aside (" + ec.message() + "); starting empty");
    } else {
        Log::Error("Prefs: " + file_.string() + " is unreadable (" + error + "); kept as " + bad.string() +
                   ", starting empty");
    }
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    // The value is copied out before the lock is released; the same holds for the other getters.
    const int* v = Find<int>(values_, key);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const float* v = Find<float>(values_, key);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const std::string* v = Find<std::string>(values_, key);
    return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    // Replaces a value of any type, so a key that held a string becomes an int. Setting an equal
    // value still marks the store dirty.
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // A refused value leaves the key's earlier value and dirty_ as they were.
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: refused a non-finite float for \"" + std::string(key) + "\"");
        return;
    }
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so it must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// Takes no lock: the caller must already hold mutex_, which is not recursive. Splits the values
// back into the three sections that Load reads.
std::string PrefsStore::Serialize() const {
    PrefsFile file;
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            file.ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            file.floats[key] = *f;
        else
            file.strings[key] = std::get<std::string>(value);
    }
    // The replace handler substitutes invalid UTF-8 in strings, where the default handler would
    // throw and stop the save.
    return json::ToJson(file).dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Holds the lock during the write, so no setter can slip in between Serialize and the clearing of
// dirty_ and have its change taken for saved. Other calls on this store wait for the disk
// meanwhile.
bool PrefsStore::Save() {
    std::lock_guard lock(mutex_);
    if (!dirty_ || InMemory()) {
        dirty_ = false;
        return true;
    }
    std::string text = Serialize();
    std::string error;
    std::error_code ec;
    // The result in ec is not examined; success is judged by the writer alone.
    std::filesystem::create_directories(file_.parent_path(), ec);
    bool ok = writer_ ? writer_(file_, text, &error) : WriteFileAtomically(file_, text, &error);
    if (!ok) {
        Log::Error("Prefs: could not save (" + error + "); keeping the changes in memory");
        return false;
    }
    dirty_ = false;
    return true;
}

bool PrefsStore::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_ && !InMemory();
}

void PrefsStore::SetWriterForTests(Writer writer) {
    std::lock_guard lock(mutex_);
    writer_ = std::move(writer);
}

namespace {

// Starts with an in-memory store, so Current() has something to return before Open is called.
struct Global {
    std::mutex mutex;
    std::shared_ptr<PrefsStore> store = std::make_shared<PrefsStore>();
};

Global& TheGlobal() {
    static Global global;
    return global;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& folder) {
    // Built before the lock is taken, so reading the file does not hold up other threads' access
    // to the current store.
    auto next = std::make_shared<PrefsStore>(folder);
    std::shared_ptr<PrefsStore> previous;
    {
        auto& g = TheGlobal();
        std::lock_guard lock(g.mutex);
        previous = std::exchange(g.store, next);
    }
    // Saved outside the lock for the same reason. Threads that still hold the previous store keep
    // it alive through their shared_ptr.
    previous->Save();
}

void Prefs::UseMemory() {
    auto next = std::make_shared<PrefsStore>();
    std::shared_ptr<PrefsStore> previous;
    {
        auto& g = TheGlobal();
        std::lock_guard lock(g.mutex);
        previous = std::exchange(g.store, next);
    }
    previous->Save();
}

// Returns a shared_ptr copy, so a call in progress keeps its store even if Open swaps it.
std::shared_ptr<PrefsStore> Prefs::Current() {
    auto& g = TheGlobal();
    std::lock_guard lock(g.mutex);
    return g.store;
}

// Each wrapper looks up the store anew; to keep several operations on one store, hold the result
// of Current().
int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Current()->GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
}
void Prefs::DeleteAll() {
    Current()->DeleteAll();
}
bool Prefs::Save() {
    return Current()->Save();
}

}  // namespace engine
