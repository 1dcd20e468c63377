#pragma once

#include "data/LocalDataDisk.h"

// The device's file system, with fsync for every write and folder change that a save relies on.
class LocalDataSystemDisk : public LocalDataDisk {
public:
    bool ReadFile(const std::string& path, std::string& out) override;
    bool WriteFile(const std::string& path, std::string_view data) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool MakeFolder(const std::string& path) override;
    std::vector<std::string> ListFolder(const std::string& path) override;
    bool SyncFolder(const std::string& path) override;
};
