/*
 * Tests the services that work on the device without a backend: analytics lines, scheduled
 * notifications, country and address handling, ads and haptics. Time, environment variables and
 * the ad screen are passed in by the tests, so results do not depend on the machine or on waiting.
 * What goes to disk lands in a temporary folder and is read back, either as raw lines or through a
 * second object that plays the next run of the app.
 */
#include "engine/AtomicFile.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Haptics.h"
#include "platform/Native.h"
#include "platform/Notifications.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A folder with a random name, so that tests running side by side do not meet. Declare it before
// the objects that write into it: locals are destroyed in reverse order, and the folder should go
// last.
class DataDir {
public:
    DataDir() : path_(std::filesystem::temp_directory_path() / ("diamond-data-" + RandomHex(6))) {
        std::filesystem::create_directories(path_);
    }
    ~DataDir() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Parsing throws on a torn or merged line, so reading the file is itself a check. The ordered type
// keeps keys as written, which the comparisons of dumped text rely on.
std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::ordered_json> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

}  // namespace

TEST(Analytics, EachServiceWritesItsLinesToTheOneFile) {
    DataDir dir;
    // The fixed clock makes the time field exact, so a whole line can be compared as text.
    auto sink = std::make_shared<AnalyticsSink>(
        dir.File("analytics.jsonl"), [] { return std::chrono::system_clock::time_point(1700000000000ms); });
    Analytics firebase("firebase", sink), facebook("facebook", sink);
    firebase.LogEvent("tutorial_begin");
    firebase.LogEvent("playball_match", "MatchConnectTimeValue", "3");
    firebase.LogEvent("playball_end", {{"resultGame", "WIN"}, {"myScore", "5"}, {"enemyScore", "2"}});
    facebook.LogEvent("tutorial_complete", 1.0);
    firebase.SetUserProperty("grade", "3");

    auto lines = Lines(sink->Path());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(
        lines[0].dump(),
        R"({"time":1700000000000,"service":"firebase","kind":"event","name":"tutorial_begin","params":{}})");
    EXPECT_EQ(lines[1]["params"]["MatchConnectTimeValue"], "3");
    // Parameters keep the order they were given in.
    EXPECT_EQ(lines[2]["params"].dump(), R"({"resultGame":"WIN","myScore":"5","enemyScore":"2"})");
    EXPECT_EQ(lines[3]["service"], "facebook");
    // The overload with a bare number files it under valueToSum.
    EXPECT_EQ(lines[3]["params"]["valueToSum"], 1.0);
    EXPECT_EQ(lines[4]["kind"], "user_property");
}

TEST(Analytics, LinesFromManyThreadsStayWhole) {
    DataDir dir;
    auto sink = std::make_shared<AnalyticsSink>(dir.File("analytics.jsonl"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([sink, t] {
            // Each thread has its own Analytics, and just the sink is shared, so keeping lines
            // whole is the sink's task. The expected count is 4 threads times 50 events.
            Analytics a("service" + std::to_string(t), sink);
            for (int i = 0; i < 50; ++i) a.LogEvent("e", "i", std::to_string(i));
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(Lines(sink->Path()).size(), 200u);  // every line parses
}

TEST(Analytics, TheFileMovesAsideAtItsCapSoALongSessionStaysBounded) {
    DataDir dir;
    const std::string path = dir.File("analytics.jsonl");
    // An earlier run's file counts towards the cap.
    std::ofstream(path) << R"({"name":"earlier"})"
                        << "\n";
    constexpr std::uintmax_t kCap = 400;
    // The empty clock is there to reach the third argument, the cap in bytes.
    auto sink = std::make_shared<AnalyticsSink>(path, AnalyticsSink::Clock{}, kCap);
    Analytics firebase("firebase", sink);
    // A line takes about 90 bytes, so some four fit under the cap and the file has to move aside
    // many times.
    for (int i = 0; i < 100; ++i) firebase.LogEvent("e", "i", std::to_string(i));

    EXPECT_LE(std::filesystem::file_size(path), kCap);
    EXPECT_LE(std::filesystem::file_size(sink->RotatedPath()), kCap);
    // Exactly two files: each move replaces the older file, so the pieces do not pile up.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        2);
    // Whole lines only, the newest in the file, the ones just before them in the older one.
    auto older = Lines(sink->RotatedPath());
    auto newer = Lines(path);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    older.insert(older.end(), newer.begin(), newer.end());
    // The two files together must hold the end of the sequence without a gap. With 8 lines left,
    // for example, they are events 92 to 99.
    for (std::size_t k = 0; k < older.size(); ++k)
        EXPECT_EQ(older[k]["params"]["i"], std::to_string(100 - older.size() + k));
}

TEST(LocalNotifications, ScheduleCancelPersistAndFire) {
    DataDir dir;
    auto now = std::chrono::system_clock::time_point(1700000000000ms);
    // Captures now by reference, so changing the variable moves the time for the objects that use
    // this clock.
    auto clock = [&now] { return now; };
    std::string file = dir.File("notifications.json");
    {
        // The inner scope ends this object before the next one reads the file, as closing the app
        // would.
        LocalNotifications n(file, clock);
        n.ScheduleAfter("shop", "Notification_Personal_shop", " ", 5h);
        n.ScheduleAfter("free", "Notification_FreeRewards", " ", 1min);
        n.ScheduleAfter("league", "Local_push_title_005", "Local_push_message_005", 48h);
        n.ScheduleAfter("free", "Notification_FreeRewards", " ", 2min);  // replaces
        EXPECT_TRUE(n.Cancel("league"));
        // The first call removed it, so the second finds nothing and says so.
        EXPECT_FALSE(n.Cancel("league"));
    }
    LocalNotifications n(file, clock);  // the next run reads the list back
    auto list = n.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    // The list is ordered by fire time, not by when entries were added: free is due after 2
    // minutes, shop after 5 hours. Scheduling free twice left one entry, with the later time.
    EXPECT_EQ(list[0].id, "free");
    EXPECT_EQ(list[0].fireTime, now + 2min);
    EXPECT_EQ(list[1].id, "shop");

    // Lands exactly on the fire time, which already counts as due. FireDue also takes the entry
    // off the list, so it will not fire twice.
    now += 2min;
    auto due = n.FireDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, "free");
    EXPECT_EQ(n.Scheduled().size(), 1u);
    n.CancelAll();
    // A new object reads the file, so this shows that CancelAll was written to disk and not just
    // applied in memory.
    EXPECT_TRUE(LocalNotifications(file, clock).Scheduled().empty());
}

TEST(LocalNotifications, ADamagedFileIsKeptAsideAndTheListStartsEmpty) {
    DataDir dir;
    std::string file = dir.File("notifications.json");
    // JSON cut off in the middle, like a write that was interrupted.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "{\"notifications\": [{"));
    LocalNotifications n(file);
    EXPECT_NE(n.LoadError().find("damaged"), std::string::npos);
    EXPECT_TRUE(n.Scheduled().empty());
    int kept = 0;
    // rfind with position 0 tests for a prefix; the comparison adds 1 for a match. The damaged
    // file must be renamed, not deleted.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        kept += e.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1);
}

TEST(NativePlatform, CountryCodeComesFromTheSettingOrTheLocale) {
    struct Row {
        std::string setting;
        std::map<std::string, std::string> env;
        std::string country;
    };
    // The setting wins if it is well formed; bad! is not, so the locale decides. LC_ALL goes
    // before LANG, the country is the part after the underscore in lower case, and a locale
    // without one, such as C.UTF-8, gives us.
    std::vector<Row> rows = {
        {"", {{"LANG", "ko_KR.UTF-8"}}, "kr"},
        {"", {{"LC_ALL", "ja_JP"}, {"LANG", "en_US.UTF-8"}}, "jp"},
        {"", {{"LC_MESSAGES", "zh_TW.UTF-8@latin"}}, "tw"},
        {"", {{"LANG", "C.UTF-8"}}, "us"},
        {"", {}, "us"},
        {"ES", {{"LANG", "ko_KR.UTF-8"}}, "es"},
        {"bad!", {{"LANG", "es_ES.UTF-8"}}, "es"},
    };
    for (const auto& row : rows) {
        Settings settings;
        settings.Set("country_code", row.setting);
        // Stands in for getenv, with a null pointer for a variable that is not set. The returned
        // pointers stay valid because row outlives native.
        NativePlatform native(settings, [&row](const char* name) -> const char* {
            auto it = row.env.find(name);
            return it == row.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(native.GetCountry(), row.country) << row.setting;
    }
}

TEST(NativePlatform, OpensOnlyWebAddressesAndQuitsThroughTheApp) {
    Settings settings;  // open_urls_in_browser is off: addresses are only recorded
    NativePlatform native(settings);
    EXPECT_TRUE(native.OpenUrl("https://example.com/policy?lang=ko&x=1"));
    // Besides other schemes, this covers web addresses with a space or a line break in them, and
    // no address at all.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://exa mple.com",
                            "http://a.com/\n; rm", "", "ftp://example.com"})
        EXPECT_FALSE(native.OpenUrl(bad)) << bad;
    // Refused addresses must not appear in the record either.
    EXPECT_EQ(native.OpenedUrls(), (std::vector<std::string>{"https://example.com/policy?lang=ko&x=1"}));

    int quits = 0;
    native.SetQuitHandler([&] { ++quits; });
    native.Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(native.QuitRequested());
    EXPECT_NE(native.GetOsDescription().find('/'), std::string::npos);
}

TEST(ScriptedAds, RewardsArriveInALaterStepAndAMissingAdNeverCallsBack) {
    ScriptedAds ads;
    ads.Initialize();
    std::vector<bool> rewards;
    // The queued outcome serves the first ad. The second finds the queue empty and gets the
    // default, a reward.
    ads.QueueRewardedOutcome(false);
    ads.ShowRewarded([&](bool r) { rewards.push_back(r); });
    ads.ShowRewarded([&](bool r) { rewards.push_back(r); });
    // Showing an ad never calls back on the spot; Deliver does, and returns how many callbacks it
    // ran.
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(ads.Deliver(), 2);
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));

    std::vector<bool> readiness;
    ads.SetRewardedReadyListener([&](bool ready) { readiness.push_back(ready); });
    ads.SetRewardedReady(false);
    ads.ShowRewarded([&](bool r) { rewards.push_back(r); });
    // The ad was not ready when shown, so nothing was queued for delivery and the callback is
    // dropped without a call.
    EXPECT_EQ(ads.Deliver(), 0);
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(readiness, (std::vector<bool>{false}));
}

TEST(PlaceholderAds, AClosedPlaceholderRewardsOnlyWhenWatchedToTheEnd) {
    // Keeps the closing callback instead of showing anything, so the test decides when the ad
    // closes and whether it was watched to the end.
    struct Presenter : AdPresenter {
        std::function<void(bool)> closed;
        AdKind kind{};
        std::chrono::seconds countdown{};
        bool banner = false;
        void Present(AdKind k, std::chrono::seconds c, std::function<void(bool)> done) override {
            kind = k;
            countdown = c;
            closed = std::move(done);
        }
        void SetBannerVisible(bool visible) override { banner = visible; }
    };
    auto presenter = std::make_shared<Presenter>();
    PlaceholderAds ads(presenter, 5s);
    // Showing depends on Initialize: before it no rewarded ad is ready.
    EXPECT_FALSE(ads.IsRewardedReady());
    ads.Initialize();
    ads.ShowBanner();
    EXPECT_TRUE(presenter->banner && ads.IsBannerShown());

    std::vector<bool> rewards;
    ads.ShowRewarded([&](bool r) { rewards.push_back(r); });
    EXPECT_EQ(presenter->kind, AdKind::Rewarded);
    EXPECT_EQ(presenter->countdown, 5s);
    EXPECT_FALSE(ads.IsRewardedReady());  // one at a time
    // Closing early still calls back, with false, and frees the place for the next ad.
    presenter->closed(false);             // closed early
    ads.ShowRewarded([&](bool r) { rewards.push_back(r); });
    presenter->closed(true);
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
}

TEST(RecordingHaptics, RecordsEachPulse) {
    RecordingHaptics haptics;
    haptics.Prepare();
    haptics.Play(HapticKind::ImpactLight);
    haptics.Play(HapticKind::NotificationSuccess);
    EXPECT_TRUE(haptics.IsPrepared());
    // The record keeps the order of the calls, and Prepare adds no entry to it.
    EXPECT_EQ(haptics.Played(),
              (std::vector<HapticKind>{HapticKind::ImpactLight, HapticKind::NotificationSuccess}));
}
