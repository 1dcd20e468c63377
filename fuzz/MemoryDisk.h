/*
 * Keeps files as entries of one sorted map from full path to content. Folders have no entries of
 * their own: they exist only as the leading part of a path, so making or syncing one has nothing
 * to do and succeeds.
 */
#pragma once

// The saved-data store's disk kept in memory, so that a run touches no files and starts clean.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/LocalDataDisk.h"

namespace fuzz {

class MemoryDisk : public LocalDataDisk {
public:
    std::map<std::string, std::string> files;

    bool ReadFile(const std::string& path, std::string& out) override {
        auto it = files.find(path);
        if (it == files.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteFile(const std::string& path, std::string_view data) override {
        files[path] = std::string(data);
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return false;
        // The content is taken out before the erase, which destroys the entry; a file already at
        // the new path is replaced.
        std::string data = std::move(it->second);
        files.erase(it);
        files[to] = std::move(data);
        return true;
    }
    // Succeeds for a missing file too.
    bool Remove(const std::string& path) override {
        files.erase(path);
        return true;
    }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    bool MakeFolder(const std::string&) override { return true; }
    // Expects the path with its closing slash: "save/" lists "save/a" as "a" and skips "save/b/c",
    // while "save" would list neither.
    std::vector<std::string> ListFolder(const std::string& path) override {
        std::vector<std::string> names;
        for (const auto& [name, data] : files) {
            if (name.size() > path.size() && name.compare(0, path.size(), path) == 0 &&
                name.find('/', path.size()) == std::string::npos)
                names.push_back(name.substr(path.size()));
        }
        return names;
    }
    bool SyncFolder(const std::string&) override { return true; }
};

}  // namespace fuzz
