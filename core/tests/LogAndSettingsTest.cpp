/*
 * Checks log formatting, the way settings reach the build's credentials and the matchmaking
 * client, client start and stop, back key routing and the timer. Settings come from a JSON file or
 * are set directly, with environment values on top, and are copied by ApplySettings into static
 * state that the rest of the program reads. Because that state outlives a test, the tests that
 * apply settings reset them before they end. Log output is checked through a LogCapture, which has
 * to exist before the lines are written.
 */
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Advertisements.h"
#include "core/Build.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "core/TibUtil.h"
#include "core/Timer.h"
#include "data/GameConstant.h"
#include "data/SettingsSource.h"
#include "game/ClientStart.h"
#include "platform/Ads.h"
#include "platform/Matchmaking.h"
#include "platform/Settings.h"
#include "ui/PlaceholderAdView.h"

using coretest::CoreTest;
using coretest::LogCapture;
using engine::LogLevel;

TEST(LogExtensionTest, WritesLabelSeparatorAndValueAtTheAskedLevel) {
    // The value is set explicitly so that the expected "7" can come only from the enumerator's
    // number and not from its position.
    enum class Kind { A = 7 };
    const char* nullText = nullptr;
    struct Row {
        // Kept as a function and not called while the table is built, so that each write happens
        // under the capture of its own row.
        std::function<void()> write;
        std::optional<LogLevel> level;  // none: nothing written
        std::string line;
    };
    // Assert and Exception write nothing at all. A null text or an empty optional still writes the
    // label and separator with nothing after them, a bool is written as a word, and a call without
    // a type goes out as Info.
    const std::vector<Row> rows = {
        {[] { LogExtension::Log(5, "Noti count"); }, LogLevel::Info, "Noti count : 5"},
        {[] { LogExtension::Log(5, "Noti count", LogType::Assert); }, std::nullopt, ""},
        {[] { LogExtension::Log(5, "Noti count", LogType::Exception); }, std::nullopt, ""},
        {[=] { LogExtension::Log(nullText, "Key"); }, LogLevel::Info, "Key : "},
        {[] { LogExtension::Log(std::optional<int>{}, "Key"); }, LogLevel::Info, "Key : "},
        {[] { LogExtension::Log(std::string("abc"), "Key", LogType::Error); }, LogLevel::Error, "Key : abc"},
        {[] { LogExtension::Log(1.5f, "Ratio", LogType::Warning); }, LogLevel::Warning, "Ratio : 1.5"},
        {[] { LogExtension::Log(true, "Connected"); }, LogLevel::Info, "Connected : true"},
        {[] { LogExtension::Log(Kind::A, "Kind"); }, LogLevel::Info, "Kind : 7"},
    };
    // Echo is a global switch, turned off for the length of the table and back on after it.
    engine::Log::SetEcho(false);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A new capture for each row means Lines() holds only what this row wrote, so the count of
        // one also rules out duplicates.
        LogCapture log;
        rows[i].write();
        auto lines = log.Lines();
        if (!rows[i].level) {
            EXPECT_TRUE(lines.empty()) << "row " << i;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "row " << i;
        EXPECT_EQ(lines[0].level, *rows[i].level) << "row " << i;
        EXPECT_EQ(lines[0].text, rows[i].line) << "row " << i;
    }
    engine::Log::SetEcho(true);
}

TEST(BuildTest, CredentialsAreEmptyUntilTheSettingsSupplyThem) {
    // Another test may have left settings behind, and the checks below are about the state before
    // any are applied.
    Build::ResetSettings();
    EXPECT_EQ(Build::AWS_ACCESSKEY_ID(), "");
    EXPECT_EQ(Build::AWS_SECRET_ACCESSKEY(), "");
    EXPECT_FALSE(Build::HasMatchmakingCredentials());
    // Unlike the keys, the region has a built-in default and so is never empty here.
    EXPECT_EQ(Build::AWS_REGION(), "ap-northeast-1");
    EXPECT_STREQ(Build::CLIENT_VER, "1.4.1");

    auto dir = coretest::MakeTempDir();
    auto file = dir / "diamond.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and Load
    // reads a complete file.
    std::ofstream(file)
        << R"({"matchmaking_access_key_id": "FILEKEYID", "matchmaking_secret_key": "file-secret",
                               "matchmaking_region": "us-west-2", "policy_url": "https://policy.example"})";
    // The environment wins over the file.
    auto env = [](const char* name) -> const char* {
        // Stands in for the real environment, so variables set on the machine cannot change the
        // result. It answers for one name only, the setting's name in capitals after DIAMOND_, and
        // the null for the others leaves those to the file.
        return std::string(name) == "DIAMOND_MATCHMAKING_SECRET_KEY" ? "env-secret" : nullptr;
    };
    std::string error;
    SettingsSource settings = SettingsSource::Load(file.string(), &error, env);
    EXPECT_EQ(error, "");
    Build::ApplySettings(settings);
    EXPECT_EQ(Build::AWS_ACCESSKEY_ID(), "FILEKEYID");
    EXPECT_EQ(Build::AWS_SECRET_ACCESSKEY(), "env-secret");
    EXPECT_EQ(Build::AWS_REGION(), "us-west-2");
    EXPECT_TRUE(Build::HasMatchmakingCredentials());
    // This value is a plain static that the settings overwrite, so it is saved here and put back
    // by hand.
    std::string oldPolicy = GameConstant::POLICY_URL;
    GameConstant::ApplySettings(settings);
    EXPECT_EQ(GameConstant::POLICY_URL, "https://policy.example");
    EXPECT_FALSE(GameConstant::INQUIRY_URL.has_value());  // unset stays empty
    GameConstant::POLICY_URL = oldPolicy;

    // Opening the file again truncates it, so the earlier JSON is gone and the loader sees only
    // this text.
    std::ofstream(file) << "not json";
    // The returned settings are not needed; what counts is that a damaged file is reported through
    // the error text.
    SettingsSource::Load(file.string(), &error, env);
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    Build::ResetSettings();
    std::filesystem::remove_all(dir);
}

// The matchmaking client signs with the build's region and keys, whatever else the service
// settings hold; an empty region setting leaves the build's Tokyo default for both.
TEST(BuildTest, TheMatchmakingClientTakesItsRegionAndKeysFromTheBuild) {
    const struct {
        const char* regionSetting;
        // The end of the credential scope in the signature header. The date stands in front of it
        // and changes with the clock, so it is left out of the expected text.
        const char* signedFor;
    } cases[] = {{"us-west-2", "/us-west-2/gamelift/aws4_request"},
                 {"", "/ap-northeast-1/gamelift/aws4_request"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regionSetting);
        SettingsSource build;
        build.Set("matchmaking_region", c.regionSetting);
        build.Set("matchmaking_access_key_id", "AKIDBUILDKEY");
        build.Set("matchmaking_secret_key", "build-secret");
        Build::ApplySettings(build);
        platform::Settings services;
        // These differ from the build's values on purpose. If they were used for signing,
        // eu-west-1 or AKIDOTHERKEY would show up in the header and both checks would fail.
        services.Set("matchmaking_region", "eu-west-1");
        services.Set("matchmaking_access_key_id", "AKIDOTHERKEY");
        PlatformServices::Configure(services, "");

        auto service = PlatformServices::CreateMatchmaking();
        // The factory returns the general service; the concrete client is needed to build a
        // request and look at its headers.
        auto* client = dynamic_cast<platform::MatchmakingClient*>(service.get());
        ASSERT_NE(client, nullptr);
        std::string authorization;
        for (const auto& [key, value] : client->BuildRequest("DescribeMatchmaking", "{}").headers)
            if (key == "Authorization") authorization = value;
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with".
        EXPECT_EQ(authorization.rfind("AWS4-HMAC-SHA256 Credential=AKIDBUILDKEY/", 0), 0u) << authorization;
        EXPECT_NE(authorization.find(c.signedFor), std::string::npos) << authorization;
        // Both are static, so without these two calls the second case would start with the region
        // of the first.
        PlatformServices::Reset();
        Build::ResetSettings();
    }
}

TEST_F(CoreTest, SecretsNeverReachTheLog) {
    auto dir = coretest::MakeTempDir();
    auto file = dir / "diamond.json";
    std::ofstream(file) << R"({"matchmaking_access_key_id": "AKIDSECRETVALUE00001",
                               "matchmaking_secret_key": "very-secret-key-text-of-forty-characters"})";
    // Set before the start so that whatever the client saves goes into the temporary folder.
    engine.App().dataPath = (dir / "data").string();
    // Created before StartClient, so lines written while the settings are being loaded are
    // captured as well.
    LogCapture log;
    ASSERT_TRUE(StartClient(engine, {file.string(), "", std::nullopt}));
    // 60 x 0.125 = 7.5 seconds of game time, enough for the client to get through its start to the
    // title.
    engine.Step(60, 0.125);
    StopClient(engine);
    // Shows that the key was really loaded, and the "TITLE" line shows that the capture was
    // working. Without these two, the checks for absence below could pass for the wrong reason.
    EXPECT_EQ(Build::AWS_ACCESSKEY_ID(), "AKIDSECRETVALUE00001");
    EXPECT_TRUE(log.Contains("TITLE"));
    EXPECT_FALSE(log.Contains("AKIDSECRETVALUE00001"));
    // Only the beginning of the key is searched for, so a shortened print of it is caught too.
    EXPECT_FALSE(log.Contains("very-secret-key"));
    Build::ResetSettings();
    engine::Prefs::UseMemory();
    std::filesystem::remove_all(dir);
}

// The start-up puts the local ads in place, with the configured countdown, and takes them away
// again at the stop; a service a test set first stays.
TEST_F(CoreTest, StartSetsTheLocalAdsUnlessATestSetItsOwn) {
    auto dir = coretest::MakeTempDir();
    auto file = dir / "diamond.json";
    // The countdown is given a value here so that the view's SecondsLeft can be compared with the
    // file.
    std::ofstream(file) << R"({"ads_countdown_seconds": 2})";
    engine.App().dataPath = (dir / "data").string();
    ASSERT_TRUE(StartClient(engine, {file.string(), "", std::nullopt}));
    engine.Step(60, 0.125);
    // The cast tells the local placeholder from any other service, and gives null if none was set.
    auto* ads = dynamic_cast<platform::PlaceholderAds*>(Advertisements::Service());
    ASSERT_NE(ads, nullptr);
    Advertisements::Initialize();
    // Results are collected in a list and not in a single flag, so that a callback that runs twice
    // is noticed.
    std::vector<bool> results;
    Advertisements::ShowAd([&](bool watched) { results.push_back(watched); });
    engine.Step();
    auto* view = engine.FindObjectOfType<PlaceholderAdView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SecondsLeft(), 2);
    // 16 x 0.125 = 2 seconds, the whole countdown, so closing now counts as watched and the
    // callback gets true.
    engine.Step(16, 0.125);
    view->OnClickClose();
    EXPECT_EQ(results, std::vector<bool>{true});
    StopClient(engine);
    EXPECT_EQ(Advertisements::Service(), nullptr);

    // The second half begins with a service already in place. Comparing the pointer after both the
    // start and the stop shows that it was neither replaced nor removed.
    auto scripted = std::make_shared<platform::ScriptedAds>();
    Advertisements::SetService(scripted);
    ASSERT_TRUE(StartClient(engine, {file.string(), "", std::nullopt}));
    EXPECT_EQ(Advertisements::Service(), scripted.get());
    StopClient(engine);
    EXPECT_EQ(Advertisements::Service(), scripted.get());
    // The stop leaves a service it did not set, so the test has to take its own away.
    Advertisements::SetService(nullptr);
    Build::ResetSettings();
    engine::Prefs::UseMemory();
    std::filesystem::remove_all(dir);
}

TEST_F(CoreTest, StartRefusesAnUnknownLanguageCode) {
    LogCapture log;
    // The second start option is the language code. An unknown one makes the start return false,
    // and the log names the --lang option so the cause can be found.
    EXPECT_FALSE(StartClient(engine, {"", "FR", std::nullopt}));
    EXPECT_TRUE(log.Contains("--lang"));
    engine::Prefs::UseMemory();
}

TEST_F(CoreTest, BackKeyGoesToTheFirstRouteThatTakesIt) {
    using R = TibUtil::BackKeyRoute;
    struct Row {
        const char* name;
        bool busyVisible, popupOpen, inLobby, inReplay;
        const char* expected;  // who reacted, "" for nobody
    };
    // Several flags may be true at once, and then the order of the routes decides: in the second
    // row the lobby is also there, but the popup comes first and takes the key.
    const Row rows[] = {
        {"busy indicator swallows the key even with a popup open", true, true, true, false, ""},
        {"top popup first", false, true, true, false, "popup"},
        {"lobby when no popup", false, false, true, false, "lobby"},
        {"replay screen", false, false, false, true, "replay"},
        {"live match, title, loading: nothing", false, false, false, false, ""},
    };
    ColdStart();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string reacted;
        TibUtil::SetBackKeyRoute(R::BUSY_INDICATOR, [&] { return row.busyVisible; });
        // When the flag is false, && stops before the append, so the route neither records a
        // reaction nor takes the key. When it is true, the comma expression appends the name and
        // yields true, which ends the routing.
        TibUtil::SetBackKeyRoute(R::TOP_POPUP, [&] { return row.popupOpen && (reacted += "popup", true); });
        TibUtil::SetBackKeyRoute(R::LOBBY, [&] { return row.inLobby && (reacted += "lobby", true); });
        TibUtil::SetBackKeyRoute(R::REPLAY, [&] { return row.inReplay && (reacted += "replay", true); });
        bool pressed = true;
        // The exchange returns true on the first poll and false from then on, which makes it a
        // single press. If it were routed again in a later frame, the text would read
        // "popuppopup".
        TibUtil::SetBackKeyPoll([&] { return std::exchange(pressed, false); });
        engine.Step(3);  // released in one frame: routed once
        EXPECT_EQ(reacted, row.expected);
        // The poll refers to a local of this iteration, so it is removed before that local goes
        // out of scope.
        TibUtil::SetBackKeyPoll(nullptr);
    }
}

TEST(TimerTest, WritesMillisecondsOnlyForAStartedMeasurement) {
    engine::Log::SetEcho(false);
    LogCapture log;
    // The started flag is static and could still be set from an earlier measurement; constructing
    // a Timer clears it.
    Timer timer;  // resets the started flag
    // Without a start, Stop must stay silent both with and without a label.
    Timer::Stop();
    Timer::Stop("card page");
    EXPECT_TRUE(log.Lines().empty());
    Timer::Start();
    Timer::Stop("card page");
    EXPECT_FALSE(Timer::IsCheckStarted());
    Timer::Stop();  // already stopped: nothing
    bool ran = false;
    // TimeCheck does the start, the call and the stop itself, and writes its own line under the
    // given label.
    Timer::TimeCheck("load", [&] { ran = true; });
    auto lines = log.Lines();
    // One line from the labelled Stop and one from TimeCheck; the extra Stop in between added
    // none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.rfind("card page : ", 0), 0u);
    // The number itself depends on the machine, so only the label in front and the unit at the end
    // are compared.
    EXPECT_EQ(lines[0].text.substr(lines[0].text.size() - 2), "ms");
    EXPECT_EQ(lines[1].text.rfind("load : ", 0), 0u);
    EXPECT_TRUE(ran);
    engine::Log::SetEcho(true);
}
