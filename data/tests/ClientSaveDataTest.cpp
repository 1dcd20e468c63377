/*
 * Runs the built client twice as a separate process on one data folder and compares the save files
 * between the runs. After the first run it also matches the files with the registered keys and
 * decodes one of them. Without a client binary the test is skipped.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "data/BinaryConvertor.h"
#include "data/LocalDataDisk.h"
#include "data/LocalDataTypes.h"
#include "engine/Log.h"

namespace {

// The client itself, twice, on a fresh data folder: the first run writes one file per registered
// key, the second reads them and rewrites none.
TEST(ClientSaveData, AFreshFolderGetsEveryFileAndASecondRunRewritesNone) {
    const char* binDir = std::getenv("DIAMOND_BIN_DIR");
    // An unset variable leaves the path empty, which skips the test just as a missing binary does.
    const std::filesystem::path client = binDir ? std::filesystem::path(binDir) / "diamond" : "";
    if (client.empty() || !std::filesystem::exists(client)) GTEST_SKIP() << "the client is not built";
    engine::Log::SetEcho(false);
    std::mt19937_64 rng(std::random_device{}());
    // The random suffix keeps a folder left by an aborted run from being reused, since the first
    // run has to start without files.
    const auto data = std::filesystem::temp_directory_path() / ("diamond-client-" + std::to_string(rng()));
    const std::string run = "'" + client.string() + "' --headless --frames 300 --data-dir '" + data.string() +
                            "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);

    const auto folder = data / "LocalData";
    // Inode and nanosecond time together reveal both a write in place and a replacement by rename.
    std::map<std::string, std::pair<ino_t, long long>> first;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        first[e.path().filename()] = {st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    }
    ASSERT_TRUE(LocalDataTypes::Init());
    // Equal counts plus the presence of each key below also rule out stray files.
    EXPECT_EQ(first.size(), LocalDataTypes::_DataTypes.size());
    for (const auto& [key, info] : LocalDataTypes::_DataTypes) EXPECT_TRUE(first.count(key + ".ldt")) << key;
    // Init filled a static registry in this process, so it is emptied for the tests that follow.
    LocalDataTypes::_DataTypes.clear();
    std::string coin;
    ASSERT_TRUE(LocalDataDisk::System().ReadFile((folder / "COIN.ldt").string(), coin));
    EXPECT_EQ(BinaryConvertor::BinaryStringToString(coin).value_or(""),
              R"({"freeValue":300,"paidValue":0,"key":"COIN","type":0})");

    ASSERT_EQ(std::system(run.c_str()), 0);
    std::map<std::string, std::pair<ino_t, long long>> second;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        second[e.path().filename()] = {st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    }
    first.erase("QuitTime.ldt");  // the client saves the time it quits
    second.erase("QuitTime.ldt");
    EXPECT_EQ(second, first);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    engine::Log::SetEcho(true);
}

}  // namespace
