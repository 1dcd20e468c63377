/*
 * Checks how settings are put together from built-in defaults, a JSON file and environment
 * variables, and how they are dumped without secrets. A test fills FakeEnvironment and, where
 * needed, writes a file under its own temporary directory, then loads and compares. Later sources
 * win: the file overrides the defaults and the environment overrides the file. The process
 * environment is not read through the lookup passed in, so results do not depend on the machine's
 * variables.
 */
#include "platform/Settings.h"

#include "engine/AtomicFile.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

using platform::Settings;

namespace {

struct FakeEnvironment {
    std::map<std::string, std::string> values;
    Settings::Environment Get() const {
        // The lookup holds a pointer to this object and returns pointers into its map, so the
        // object must outlive the lookup's use and entries must not change while a returned string
        // is in use. An unset name gives null, which differs from a variable set to empty text.
        return [this](const char* name) -> const char* {
            auto it = values.find(name);
            return it == values.end() ? nullptr : it->second.c_str();
        };
    }
};

class SettingsTest : public ::testing::Test {
protected:
    // The random suffix keeps parallel runs apart. The directory itself is not created until Write
    // is called.
    SettingsTest()
        : dir(std::filesystem::temp_directory_path() / ("diamond-settings-" + platform::RandomHex(6))) {}
    ~SettingsTest() override {
        std::error_code ec;
        // The error_code overload reports a failure, such as one during cleanup, without throwing
        // a filesystem_error out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& text) {
        std::filesystem::create_directories(dir / "config");
        std::string path = (dir / "config" / "diamond.json").string();
        EXPECT_TRUE(engine::WriteFileAtomically(path, text));
        return path;
    }

    std::filesystem::path dir;
    FakeEnvironment env;
};

}  // namespace

TEST_F(SettingsTest, DefaultsPointAtTheLocalServices) {
    Settings s = Settings::Load("", nullptr, env.Get());
    EXPECT_EQ(s.BackendUrl(), "http://127.0.0.1:7750");
    EXPECT_EQ(s.DatabaseUrl(), "http://127.0.0.1:7750");
    EXPECT_EQ(s.MatchmakingEndpoint(), "http://127.0.0.1:7750");
    EXPECT_EQ(s.Get("matchmaking_region"), "ap-northeast-1");
    EXPECT_EQ(s.Get("matchmaking_secret_key"), "");
    EXPECT_EQ(s.GameServerPort(), 7760);
}

TEST_F(SettingsTest, TheRepositoryConfigMatchesTheDefaults) {
    std::string error;
    Settings fromFile =
        Settings::Load(std::string(DIAMOND_SOURCE_DIR) + "/config/diamond.json", &error, env.Get());
    EXPECT_EQ(error, "");
    // Comparing whole dumps checks the listed keys together, so a default changed in just one of
    // the two places makes this fail.
    EXPECT_EQ(fromFile.RedactedDump(), Settings::Load("", nullptr, env.Get()).RedactedDump());
}

TEST_F(SettingsTest, FileThenEnvironmentOverride) {
    std::string path = Write(R"({"database_url": "https://db.example", "game_server_port": 9000,
                                  "open_urls_in_browser": true, "leaderboard_id": "from-file"})");
    // The leaderboard id is set in both sources to show which wins; the variable name is the key
    // in capitals with a DIAMOND_ prefix.
    env.values["DIAMOND_LEADERBOARD_ID"] = "from-env";
    env.values["DIAMOND_MATCHMAKING_SECRET_KEY"] = "s3cret";
    std::string error;
    Settings s = Settings::Load(path, &error, env.Get());
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.DatabaseUrl(), "https://db.example");
    EXPECT_EQ(s.GameServerPort(), 9000);
    EXPECT_TRUE(s.GetBool("open_urls_in_browser", false));
    EXPECT_EQ(s.LeaderboardId(), "from-env");
    EXPECT_EQ(s.Get("matchmaking_secret_key"), "s3cret");
    EXPECT_EQ(s.Source(), path);
}

TEST_F(SettingsTest, ABrokenOrMissingFileLeavesTheDefaultsAndSaysWhy) {
    std::string error;
    Settings missing = Settings::Load((dir / "nope.json").string(), &error, env.Get());
    EXPECT_NE(error.find("could not be read"), std::string::npos);
    EXPECT_EQ(missing.BackendUrl(), "http://127.0.0.1:7750");

    // The text stops after the colon, so parsing fails and the default URL remains in force.
    Settings broken = Settings::Load(Write("{\"backend_url\": "), &error, env.Get());
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    EXPECT_EQ(broken.BackendUrl(), "http://127.0.0.1:7750");
}

TEST_F(SettingsTest, CommandLineConfigWinsOverTheOneBesideTheAssets) {
    Write(R"({"leaderboard_id": "beside-assets"})");
    // The config directory is a sibling of the assets directory, so the file is found from the
    // assets path alone. That path need not exist for this.
    std::string assets = (dir / "assets").string();
    const char* none[] = {"diamond"};
    EXPECT_EQ(Settings::FromCommandLine(1, none, assets, nullptr, env.Get()).LeaderboardId(),
              "beside-assets");

    std::string other = (dir / "other.json").string();
    ASSERT_TRUE(engine::WriteFileAtomically(other, R"({"leaderboard_id": "given"})"));
    const char* args[] = {"diamond", "--config", other.c_str()};
    // Both files exist at this point, so the result shows precedence and not just a fallback.
    EXPECT_EQ(Settings::FromCommandLine(3, args, assets, nullptr, env.Get()).LeaderboardId(), "given");
}

TEST_F(SettingsTest, SecretsNeverShowInTheDump) {
    env.values["DIAMOND_MATCHMAKING_SECRET_KEY"] = "s3cret-value";
    env.values["DIAMOND_MATCHMAKING_ACCESS_KEY_ID"] = "AKID-value";
    env.values["DIAMOND_OPERATOR_TOKEN"] = "op-value";
    Settings s = Settings::Load("", nullptr, env.Get());
    std::string dump = s.RedactedDump();
    for (const char* secret : {"s3cret-value", "AKID-value", "op-value"})
        EXPECT_EQ(dump.find(secret), std::string::npos);
    auto doc = nlohmann::json::parse(dump);
    // A secret that is set appears as a marker, so the dump still tells set from unset.
    EXPECT_EQ(doc["matchmaking_secret_key"], "<set>");
    EXPECT_EQ(doc["flurry_api_key"], "");
    EXPECT_EQ(doc["database_url"], "http://127.0.0.1:7750");
    EXPECT_TRUE(Settings::IsSecret("adjust_app_token"));
    EXPECT_FALSE(Settings::IsSecret("leaderboard_id"));
}
