/*
 * Holds one JSON tree in memory and mirrors it to a file. Each public write takes the mutex,
 * copies the current root, changes the tree through SetLocked, RemoveLocked or a direct top-level
 * assignment, and then calls PersistOrRevert, which puts the copy back if the file cannot be
 * written. Values are normalized on the way in, from the file as well as from callers, so empty
 * nodes are not stored as object members. Load replaces whatever the tree held before.
 */
#include "server/backend/JsonTree.h"

#include "platform/DatabasePath.h"

#include "engine/AtomicFile.h"

#include <charconv>
#include <chrono>
#include <filesystem>

namespace backend {
namespace {

// False, 0 and "" are real values and do not count as empty.
bool IsEmpty(const nlohmann::json& v) {
    return v.is_null() || ((v.is_object() || v.is_array()) && v.empty());
}

// Removes the node at path[index..] below `node`; true when `node` is left empty.
bool EraseAt(nlohmann::json& node, const Path& path, std::size_t index) {
    if (!node.is_object()) return false;
    auto it = node.find(path[index]);
    if (it == node.end()) return false;
    if (index + 1 == path.size()) {
        node.erase(it);
    } else if (EraseAt(*it, path, index + 1)) {
        // The child became empty through the removal, so it goes as well. Removing a/b from
        // {"a":{"b":1}} erases b, then a, and leaves {}; with a second child under a, the climb
        // stops there.
        node.erase(it);
    }
    return node.empty();
}

}  // namespace

JsonTree::JsonTree(std::string filePath) : file_(std::move(filePath)) {}

// Works from the leaves up, so a parent is judged after its children are cleaned: {"a":{"b":null}}
// becomes {}. The value passed in may itself end up empty, which callers test with IsEmpty.
void JsonTree::Normalize(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            Normalize(*it);
            if (IsEmpty(*it))
                it = value.erase(it);
            else
                ++it;
        }
    } else if (value.is_array()) {
        // Array elements are cleaned inside but not erased, since erasing one would shift the
        // index of those after it: [null,1] stays as it is.
        for (auto& e : value) Normalize(e);
    }
}

bool JsonTree::Load(std::string* error) {
    std::lock_guard lock(mutex_);
    root_ = nlohmann::json::object();
    if (file_.empty()) return true;
    std::error_code missing;
    if (!std::filesystem::exists(file_, missing)) return true;
    auto text = engine::ReadWholeFile(file_);
    if (!text) {
        if (error) *error = "database file " + file_ + " cannot be read";
        return false;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::string aside = file_ + ".corrupt-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        if (error) *error = "database file " + file_ + " is not JSON; kept as " + aside + ", starting empty";
        // After a successful move the result is true even though the error text is set, so a
        // caller that wants to report the damage must look at the text too.
        return !ec;
    }
    Normalize(doc);
    // A file containing just null is valid JSON and means an empty tree.
    root_ = doc.is_null() ? nlohmann::json::object() : std::move(doc);
    return true;
}

bool JsonTree::Seed(const nlohmann::json& seed, bool overwrite, std::string* error) {
    if (!seed.is_object()) {
        if (error) *error = "seed is not a JSON object";
        return false;
    }
    std::lock_guard lock(mutex_);
    nlohmann::json previous = root_;
    bool changed = false;
    if (!root_.is_object()) root_ = nlohmann::json::object();
    for (const auto& [key, value] : seed.items()) {
        if (!overwrite && root_.contains(key)) continue;
        nlohmann::json v = value;
        Normalize(v);
        // An empty seed value is skipped rather than treated as a deletion, so even with overwrite
        // the existing node stays.
        if (IsEmpty(v)) continue;
        root_[key] = std::move(v);
        changed = true;
    }
    return !changed || PersistOrRevert(previous, error);
}

nlohmann::json JsonTree::Get(const Path& path) const {
    std::lock_guard lock(mutex_);
    // The pointer leads into root_, so the node is copied while the lock is still held.
    const nlohmann::json* node = platform::FindDatabaseNode(root_, path);
    return node ? *node : nlohmann::json(nullptr);
}

// The caller must hold mutex_, which is not recursive. The change is in memory only until
// PersistOrRevert runs.
void JsonTree::SetLocked(const Path& path, nlohmann::json value) {
    Normalize(value);
    if (IsEmpty(value)) {
        // Deleting through RemoveLocked also clears parents that this leaves empty.
        RemoveLocked(path);
        return;
    }
    if (path.empty()) {
        root_ = std::move(value);
        return;
    }
    nlohmann::json* node = &root_;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // A scalar or array in the way is replaced by an object: writing a/b into {"a":5} drops
        // the 5. The null that operator[] creates for a missing key is turned into an object here
        // as well.
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[path[i]];
    }
    if (!node->is_object()) *node = nlohmann::json::object();
    (*node)[path.back()] = std::move(value);
}

void JsonTree::RemoveLocked(const Path& path) {
    // EraseAt reads path[0], so the empty path must be handled before it.
    if (path.empty()) {
        root_ = nlohmann::json::object();
        return;
    }
    EraseAt(root_, path, 0);
}

bool JsonTree::PersistOrRevert(nlohmann::json& previous, std::string* error) {
    if (file_.empty()) return true;
    // Invalid UTF-8 is replaced during the dump; a throw here would skip the revert below and
    // leave the change in memory.
    if (engine::WriteFileAtomically(
            file_, root_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
        return true;
    root_ = std::move(previous);
    return false;
}

bool JsonTree::Set(const Path& path, nlohmann::json value, std::string* error) {
    std::lock_guard lock(mutex_);
    nlohmann::json previous = root_;
    SetLocked(path, std::move(value));
    return PersistOrRevert(previous, error);
}

bool JsonTree::Update(const Path& path, const std::vector<std::pair<Path, nlohmann::json>>& children,
                      std::string* error) {
    std::lock_guard lock(mutex_);
    nlohmann::json previous = root_;
    // The writes run in order, so a later one wins where paths overlap. One copy and one file
    // write cover them all, which makes the update all or nothing.
    for (const auto& [relative, value] : children) {
        Path full = path;
        full.insert(full.end(), relative.begin(), relative.end());
        SetLocked(full, value);
    }
    return PersistOrRevert(previous, error);
}

bool JsonTree::Remove(const Path& path, std::string* error) {
    std::lock_guard lock(mutex_);
    nlohmann::json previous = root_;
    RemoveLocked(path);
    return PersistOrRevert(previous, error);
}

}  // namespace backend
