#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/LocalDataDisk.h"
#include "data/LocalDataIOManager.h"
#include "data/LocalDataTypes.h"
#include "engine/Log.h"

namespace savedatatest {

// A small card list for the registry: four collectable cards, three of them in the start deck.
inline LocalDataCardList TestCards() {
    LocalDataCardList cards;
    cards.cardCodes = {"B_SWING", "B_BUNT", "P_FAST", "A_SPEED"};
    cards.startDeck = {"B_SWING", "P_FAST", "A_SPEED"};
    return cards;
}

// The real disk with a switch: from the `failFrom`-th changing operation on (writes, renames,
// removals, folder syncs) every changing operation fails, as if the process had died there. A write
// that fails leaves half its data behind, as an interrupted write would. Reads of one file can be
// refused as the system refuses them (permission, I/O error).
class StoppingDisk : public LocalDataDisk {
public:
    long failFrom = -1;  // -1: never
    long operations = 0;
    bool failOnlyOnce = false;  // fail just the one operation and carry on afterwards
    std::string unreadable;     // the path whose reads fail

    bool ReadFile(const std::string& path, std::string& out) override {
        return path != unreadable && real().ReadFile(path, out);
    }
    bool WriteFile(const std::string& path, std::string_view data) override {
        if (Fails()) {
            real().WriteFile(path, data.substr(0, data.size() / 2));
            return false;
        }
        return real().WriteFile(path, data);
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return !Fails() && real().Rename(from, to);
    }
    bool Remove(const std::string& path) override { return !Fails() && real().Remove(path); }
    bool Exists(const std::string& path) override { return real().Exists(path); }
    bool MakeFolder(const std::string& path) override { return real().MakeFolder(path); }
    std::vector<std::string> ListFolder(const std::string& path) override { return real().ListFolder(path); }
    bool SyncFolder(const std::string& path) override { return !Fails() && real().SyncFolder(path); }

private:
    static LocalDataDisk& real() { return LocalDataDisk::System(); }
    bool Fails() {
        const long n = operations++;
        if (failFrom < 0) return false;
        return failOnlyOnce ? n == failFrom : n >= failFrom;
    }
};

// A fresh data folder and the test card registry for each test; the log is captured.
class SaveDataTest : public ::testing::Test {
protected:
    SaveDataTest() {
        static std::mt19937_64 rng(std::random_device{}());
        root = std::filesystem::temp_directory_path() / ("diamond-savedata-" + std::to_string(rng()));
        std::filesystem::create_directories(root);
        folder = (root / "LocalData").string() + "/";
        LocalDataIOManager::SetDisk(nullptr);
        LocalDataIOManager::SetFolder(folder);
        LocalDataTypes::SetCardSource(nullptr);
        LocalDataTypes::Init(TestCards());
        engine::Log::SetEcho(false);
        listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    ~SaveDataTest() override {
        engine::Log::RemoveListener(listener);
        engine::Log::SetEcho(true);
        LocalDataIOManager::SetDisk(nullptr);
        LocalDataIOManager::SetFolder("");
        LocalDataTypes::SetCardSource(nullptr);
        LocalDataTypes::_DataTypes.clear();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string PathOf(const std::string& key) const { return folder + key + ".ldt"; }
    bool FileExists(const std::string& name) const { return std::filesystem::exists(folder + name); }
    std::string ReadRaw(const std::string& key) const {
        std::string text;
        LocalDataDisk::System().ReadFile(PathOf(key), text);
        return text;
    }
    void WriteRaw(const std::string& key, const std::string& text) const {
        std::filesystem::create_directories(folder);
        LocalDataDisk::System().WriteFile(PathOf(key), text);
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Forgets what the store knows about the folder, as a new start of the client would.
    void Restart() const { LocalDataIOManager::SetDisk(nullptr); }

    std::filesystem::path root;
    std::string folder;
    std::vector<std::string> errors, warnings;
    int listener = 0;
};

// The file coding written out independently of the store: each character as eight binary digits.
inline std::string EncodeAscii(const std::string& json) {
    std::string out = "0101010110101000101101";
    for (unsigned char c : json)
        for (int bit = 7; bit >= 0; --bit) out += ((c >> bit) & 1) ? '1' : '0';
    return out + "1001010010001101101010";
}

}  // namespace savedatatest
