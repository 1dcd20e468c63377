/*
 * Checks which reminders are scheduled when the app goes to the background, with what delay, and
 * how they are kept on disk. The fixture freezes the wall clock and installs a file-backed service
 * that reads the same clock. LeaveAt moves the clock, sends Pause and Resume with a frame after
 * each, and turns the fire times into delays from the moment of leaving. The tests look these
 * delays up by title.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "core/DataParser.h"
#include "core/NotifycationMng.h"
#include "core/PlayerPrefManager.h"
#include "engine/Application.h"
#include "engine/WallClock.h"
#include "platform/Notifications.h"

#include <nlohmann/json.hpp>

namespace {

using engine::DateTime;
using engine::TimeSpan;

// The managers with the device clock stopped (UTC as local) and notifications kept in a test file.
class NotificationTest : public sessiontest::SessionTest {
protected:
    // The clock and the service are in place before ColdStart, so the managers start with both.
    // The service asks WallClock through the lambda, so moving the fixed clock moves the service's
    // present time too.
    void SetUp() override {
        engine::WallClock::SetLocalOffset(0);
        engine::WallClock::SetFixed(DateTime(2026, 3, 10, 9, 0));
        service = std::make_shared<platform::LocalNotifications>(
            (folder / "notifications.json").string(),
            [] { return engine::WallClock::UtcNow().ToTimePoint(); });
        NotifycationMng::SetService(service);
        ColdStart();
    }
    // Service and clock are process-wide; left as they are, the next test would start with a
    // stopped clock and this test's service.
    void TearDown() override {
        NotifycationMng::SetService(nullptr);
        engine::WallClock::Reset();
    }
    // Leaves the app at `local`; returns each scheduled title with its delay.
    std::map<std::string, TimeSpan> LeaveAt(DateTime local) {
        engine::WallClock::SetFixed(local);
        engine::Application::SendEvent(engine::ApplicationEvent::Pause);
        engine.Step(1, 0.125);
        engine::Application::SendEvent(engine::ApplicationEvent::Resume);
        engine.Step(1, 0.125);
        std::map<std::string, TimeSpan> delays;
        // The list is read after the resume, so it shows what is still scheduled once the app is
        // back.
        for (const auto& n : service->Scheduled()) {
            // The map holds one delay per title and would swallow a duplicate, so it is checked
            // before the entry is written.
            EXPECT_EQ(delays.count(n.title), 0u) << "scheduled twice: " << n.title;
            delays[n.title] = DateTime::FromTimePoint(n.fireTime) - local;
        }
        return delays;
    }

    static std::string Text(const char* id) { return DataParser::Instance()->GetStringById(id); }

    std::shared_ptr<platform::LocalNotifications> service;
};

TEST_F(NotificationTest, DailyRemindersFallOnTheNextNoonAndFivePm) {
    // At 11:59 noon is 1 minute away and 17:00 is 5 h 1 min away. At 17:30 both have passed and
    // move to the next day: 6 h 30 min to midnight plus 12 h or 17 h. Exactly at noon the delay is
    // zero, not a full day.
    const struct {
        DateTime left;
        TimeSpan shop, free;
    } cases[] = {
        {DateTime(2026, 3, 10, 11, 59), TimeSpan::FromMinutes(5 * 60 + 1), TimeSpan::FromMinutes(1)},
        {DateTime(2026, 3, 10, 17, 30), TimeSpan::FromMinutes(23 * 60 + 30),
         TimeSpan::FromMinutes(18 * 60 + 30)},
        {DateTime(2026, 3, 10, 12, 0), TimeSpan::FromHours(5), TimeSpan()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.ToString());
        // Leaving more than once leaves one copy of each.
        LeaveAt(c.left);
        auto delays = LeaveAt(c.left);
        ASSERT_EQ(delays.size(), 2u);
        EXPECT_EQ(delays[Text("Notification_Personal_shop")], c.shop);
        EXPECT_EQ(delays[Text("Notification_FreeRewards")], c.free);
    }
}

TEST_F(NotificationTest, TurnedOffNothingIsScheduledAndEarlierOnesAreWithdrawn) {
    EXPECT_EQ(LeaveAt(DateTime(2026, 3, 10, 10, 0)).size(), 2u);
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::NOTI_ON, false);
    // Two reminders are still held from 10:00, so an empty list means they were withdrawn, not
    // just that none were added.
    EXPECT_TRUE(LeaveAt(DateTime(2026, 3, 10, 10, 30)).empty());
}

TEST_F(NotificationTest, TheLeagueReminderFallsAtTheLeagueEndHoweverOftenTheAppIsLeft) {
    // Ten hours from the fixed 9:00 put the league end at 19:00. Leaving at 13:00 must therefore
    // give 6 hours and not 10 again.
    NotifycationMng::Instance()->CallLeagueEndNotification(TimeSpan::FromHours(10));
    EXPECT_EQ(NotifycationMng::Instance()->NotiInfoList().size(), 3u);
    const std::string title = Text("Local_push_title_005");
    EXPECT_EQ(LeaveAt(DateTime(2026, 3, 10, 9, 0))[title], TimeSpan::FromHours(10));
    EXPECT_EQ(LeaveAt(DateTime(2026, 3, 10, 13, 0))[title], TimeSpan::FromHours(6));
    // Once the league is over its reminder is not scheduled again.
    EXPECT_EQ(LeaveAt(DateTime(2026, 3, 10, 20, 0)).count(title), 0u);
}

TEST_F(NotificationTest, EachReminderIsWrittenWithTheClockIconInItsColour) {
    NotifycationMng::Instance()->CallLeagueEndNotification(TimeSpan::FromHours(10));
    ASSERT_EQ(LeaveAt(DateTime(2026, 3, 10, 9, 0)).size(), 3u);
    const platform::NotificationIcon clock{{46.0f / 255.0f, 55.0f / 255.0f, 0.0f, 1.0f}, "clock"};
    std::ifstream in(folder / "notifications.json");
    // With exceptions turned off, unreadable JSON gives a discarded value, which the is_object
    // check below turns into a plain test failure.
    const auto file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object());
    for (const auto& n : file["notifications"]) {
        SCOPED_TRACE(n.dump());
        EXPECT_EQ(n["iconKind"], "clock");
        EXPECT_EQ(n["iconColor"].size(), 4u);
    }
    // The next run reads them back as they were scheduled.
    platform::LocalNotifications reread((folder / "notifications.json").string());
    ASSERT_EQ(reread.Scheduled().size(), 3u);
    for (const auto& n : reread.Scheduled()) EXPECT_EQ(n.icon, clock) << n.title;
}

}  // namespace
