#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace backend {

using Path = std::vector<std::string>;

// The realtime database's tree. A null or empty value deletes; a node left without children
// disappears. Every change is written to the file atomically before it is acknowledged; a change
// that cannot be written is undone. Thread-safe.
class JsonTree {
public:
    // An empty path keeps the tree in memory only.
    explicit JsonTree(std::string filePath = {});

    // Reads the file. A file that is not JSON is moved aside (".corrupt-<time>") and the tree
    // starts empty; `error` says so. A missing file is an empty tree.
    bool Load(std::string* error = nullptr);
    // Puts in each top-level node of `seed` that the tree lacks (or every one, when `overwrite`).
    bool Seed(const nlohmann::json& seed, bool overwrite, std::string* error = nullptr);

    nlohmann::json Get(const Path& path) const;
    bool Set(const Path& path, nlohmann::json value, std::string* error = nullptr);
    // Several writes below `path` applied together: relative paths with their values.
    bool Update(const Path& path, const std::vector<std::pair<Path, nlohmann::json>>& children,
                std::string* error = nullptr);
    bool Remove(const Path& path, std::string* error = nullptr);

    // Drops nulls and empty containers, so the stored form of a value is what a read returns.
    static void Normalize(nlohmann::json& value);

private:
    void SetLocked(const Path& path, nlohmann::json value);
    void RemoveLocked(const Path& path);
    bool PersistOrRevert(nlohmann::json& previous, std::string* error);

    std::string file_;
    mutable std::mutex mutex_;
    nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace backend
