/*
 * Runs the real pack_strings program as a child process and judges it by its exit code and the
 * file it writes. Each test gets its own temporary folder and has the log echo off while it runs;
 * both are undone afterwards. One test packs the game's string table and checks that DataParser
 * reads the packed copy as it reads the plain one, by entry count and for one sample id in five
 * languages. The other feeds in broken tables and expects exit code 1 with the earlier output file
 * left as it was.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/DataParser.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

class PackStrings : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("DIAMOND_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "DIAMOND_BIN_DIR names the folder of pack_strings";
        tool_ = fs::path(bin) / "pack_strings";
        ASSERT_TRUE(fs::exists(tool_)) << tool_;
        std::string pattern = (fs::temp_directory_path() / "diamond-pack-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::Log::SetEcho(false);
    }
    // Also runs after SetUp has failed, when dir_ may still be empty; the error_code overload of
    // remove_all reports trouble without throwing.
    void TearDown() override {
        engine::Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    int Run(const fs::path& in, const fs::path& out) {
        std::string command =
            "'" + tool_.string() + "' '" + in.string() + "' '" + out.string() + "' 2>/dev/null";
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself. Anything but a normal exit
        // becomes -1, which matches neither the 0 nor the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path tool_;
    fs::path dir_;
};

TEST_F(PackStrings, PackedTableReadsAsThePlainOne) {
    auto plainPath = engine::Resources::PathOf("string_data.json");
    ASSERT_TRUE(plainPath);
    fs::path out = dir_ / "string_data.json";
    ASSERT_EQ(Run(*plainPath, out), 0);

    auto plainText = engine::ReadWholeFile(*plainPath);
    auto packed = engine::ReadWholeFile(out);
    ASSERT_TRUE(plainText && packed);
    EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), DataParser::kHeadMarker[0]);
    EXPECT_EQ(packed->find("NOT_ENOUGH_ASSET_CNT_COIN"), std::string::npos);

    engine::Engine eng(std::make_unique<engine::ManualClock>());
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<DataParser>();
    auto* fromTool = engine::GameObject::Create("Packed")->AddComponent<DataParser>();
    ASSERT_TRUE(plain->LoadBytes({plainText->begin(), plainText->end()}, "plain"));
    ASSERT_TRUE(fromTool->LoadBytes({packed->begin(), packed->end()}, "packed"));
    EXPECT_EQ(fromTool->Count(), plain->Count());
    for (auto language : {SystemLanguage::Korean, SystemLanguage::ChineseTraditional,
                          SystemLanguage::Japanese, SystemLanguage::Spanish, SystemLanguage::English})
        EXPECT_EQ(fromTool->GetStringByIdForceLanguage("Popup_Network_Error", language),
                  plain->GetStringByIdForceLanguage("Popup_Network_Error", language));
}

TEST_F(PackStrings, RefusesWhatIsNotAStringTableAndKeepsTheOldOutput) {
    fs::path out = dir_ / "out.json";
    std::ofstream(out) << "old";
    const char* inputs[] = {R"([{"ID": "A", "EN": "a"}, {"EN": "no id"}])", R"({"ID": "A"})", "[{", ""};
    for (const char* input : inputs) {
        fs::path in = dir_ / "in.json";
        // The temporary stream closes at the end of this statement, so the input is written out
        // before the tool opens it.
        std::ofstream(in, std::ios::trunc) << input;
        EXPECT_EQ(Run(in, out), 1) << input;
        EXPECT_EQ(engine::ReadWholeFile(out).value_or(""), "old") << input;
    }
    EXPECT_EQ(Run(dir_ / "missing.json", out), 1);
    EXPECT_EQ(engine::ReadWholeFile(out).value_or(""), "old");
}

}  // namespace
