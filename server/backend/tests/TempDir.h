/*
 * Gives a test a private folder on disk that lives exactly as long as the object.
 */
#pragma once

#include "platform/Random.h"

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    // The random part keeps tests that run at the same time out of each other's folders.
    TempDir() : path_(std::filesystem::temp_directory_path() / ("diamond-test-" + platform::RandomHex(8))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing a filesystem error, which
        // matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would share one folder, and the first to go would delete it under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
