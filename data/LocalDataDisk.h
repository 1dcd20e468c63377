#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file operations the saved-data store needs, behind one seam so that tests can make any
// step fail, or stop the disk part way through a save as a crash would.
class LocalDataDisk {
public:
    virtual ~LocalDataDisk() = default;

    virtual bool ReadFile(const std::string& path, std::string& out) = 0;
    // Creates or truncates the file, writes `data`, flushes it to storage and closes it.
    virtual bool WriteFile(const std::string& path, std::string_view data) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool Remove(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool MakeFolder(const std::string& path) = 0;
    // The names (not paths) of the files in a folder.
    virtual std::vector<std::string> ListFolder(const std::string& path) = 0;
    // Makes the folder's entries (renames, removals) durable.
    virtual bool SyncFolder(const std::string& path) = 0;

    // The real disk.
    static LocalDataDisk& System();
};
