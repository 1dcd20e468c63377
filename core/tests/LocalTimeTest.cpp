#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LocalTimeManager.h"
#include "core/tests/SessionFixture.h"
#include "data/LOCALDATA_TYPE.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"

namespace {

using engine::DateTime;

// The managers after a cold start, with the device clock stopped at a chosen local moment and the
// shop's and the hobby box's resets counted.
class LocalTimeTest : public sessiontest::SessionTest {
protected:
    LocalTimeTest() {
        SetLocalNow(DateTime(2026, 3, 10, 9, 0));
        ColdStart();
        time = LocalTimeManager::Instance();
        inventory = LocalInventory::Instance();
        LocalTimeManager::Resets().personalShop = [this] { ++shopResets; };
        LocalTimeManager::Resets().hobbyBox = [this] { ++hobbyResets; };
    }
    ~LocalTimeTest() override {
        LocalTimeManager::Resets() = {};
        engine::WallClock::Reset();
    }

    void SetLocalNow(DateTime local, int offsetMinutes = 0) {
        engine::WallClock::SetLocalOffset(offsetMinutes);
        engine::WallClock::SetFixed(local - engine::TimeSpan::FromMinutes(offsetMinutes));
    }
    // The saved moment `old`, every daily record in a state a reset changes, then one check at `now`.
    void CheckFromTo(DateTime old, DateTime now) {
        inventory->EditLocalData("QuitTime", LocalTimeManager::GetText(old), LOCALDATA_TYPE::TEXT);
        inventory->SetLocalData_GOOD("FreeRewardElapsedIndex", 3, true);
        inventory->SetLocalData_GOOD("DailyCheck_1_ElapsedCount", 4, true);
        inventory->SetLocalData_GOOD("DailyCheck_1_CheckedCount", 4, true);
        shopResets = 0;
        hobbyResets = 0;
        SetLocalNow(now);
        time->LoadTime();
    }
    std::string Fired() {
        std::string fired;
        if (inventory->GetDataInt("FreeRewardElapsedIndex") == 0) fired += "free ";
        if (shopResets > 0) fired += "shop ";
        if (hobbyResets > 0) fired += "hobby ";
        if (inventory->GetDataInt("DailyCheck_1_ElapsedCount") == 5) fired += "daily ";
        return fired;
    }
    DateTime Saved() { return *LocalTimeManager::GetDate(inventory->GetDataText("QuitTime")); }

    LocalTimeManager* time = nullptr;
    LocalInventory* inventory = nullptr;
    int shopResets = 0;
    int hobbyResets = 0;
};

TEST_F(LocalTimeTest, ResetsFireAtTheirBoundaries) {
    struct Case {
        const char* name;
        DateTime old, now;
        std::string fired;
    };
    const std::vector<Case> cases = {
        {"noon crossed", DateTime(2026, 3, 10, 11, 59), DateTime(2026, 3, 10, 12, 0), "free "},
        {"after noon", DateTime(2026, 3, 10, 12, 0), DateTime(2026, 3, 10, 12, 1), ""},
        {"month end, no 17:00 between", DateTime(2026, 1, 31, 18, 0), DateTime(2026, 2, 1, 10, 0),
         "free hobby daily "},
        {"a day and more", DateTime(2026, 3, 1, 10, 0), DateTime(2026, 3, 2, 18, 0),
         "free shop hobby daily "},
        {"17:00 crossed", DateTime(2026, 3, 10, 16, 30), DateTime(2026, 3, 10, 17, 0), "shop "},
        {"next day, both before 17:00", DateTime(2026, 3, 1, 16, 0), DateTime(2026, 3, 2, 16, 30),
         "free shop hobby daily "},
        {"year end", DateTime(2025, 12, 31, 23, 59), DateTime(2026, 1, 1, 0, 0), "free hobby daily "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFromTo(c.old, c.now);
        EXPECT_EQ(Fired(), c.fired);
        // The saved moment moves to now only when something fired.
        EXPECT_EQ(Saved(), c.fired.empty() ? c.old : c.now);
    }
}

// A saved moment ahead of the clock fires nothing, tick after tick. Up to a day ahead (a clock set
// back) it is kept until the clock passes it; further ahead (a clock once set forward, a cloud copy
// from a fast device) it would stop the daily resets for as long, so it is taken as now, with one
// log line, and the next boundary fires as usual.
TEST_F(LocalTimeTest, ASavedMomentAheadOfTheClockFiresNothingAndIsNowWhenADayAhead) {
    struct Case {
        const char* name;
        DateTime saved;
        bool takenAsNow;
    };
    const DateTime now(2026, 5, 20, 9, 0);
    const Case cases[] = {
        {"23 hours ahead", DateTime(2026, 5, 21, 8, 0), false},
        {"a day and a minute ahead", DateTime(2026, 5, 21, 9, 1), true},
        {"three weeks ahead", DateTime(2026, 6, 10, 9, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        const int listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
            if (line.find("QuitTime") != std::string::npos) warnings.push_back(line);
        });
        CheckFromTo(c.saved, now);
        EXPECT_EQ(Fired(), "");
        engine.Step(16, 0.125);  // two ticks of the one-second timer
        EXPECT_EQ(Fired(), "");
        EXPECT_EQ(Saved(), c.takenAsNow ? now : c.saved);
        time->SaveTime();
        EXPECT_EQ(Saved(), c.takenAsNow ? now : c.saved);
        EXPECT_EQ(warnings.size(), c.takenAsNow ? 1u : 0u);
        engine::Log::RemoveListener(listener);

        SetLocalNow(DateTime(2026, 5, 20, 12, 0));
        time->LoadTime();
        EXPECT_EQ(Fired(), c.takenAsNow ? "free " : "") << "noon crossed";
    }
}

TEST_F(LocalTimeTest, DailyCheckDayOpensOnlyAfterTheLastWasClaimed) {
    CheckFromTo(DateTime(2026, 3, 9, 9, 0), DateTime(2026, 3, 10, 9, 0));
    EXPECT_EQ(inventory->GetDataInt("DailyCheck_1_ElapsedCount"), 5);
    inventory->EditLocalData("QuitTime", LocalTimeManager::GetText(DateTime(2026, 3, 9, 9, 0)),
                             LOCALDATA_TYPE::TEXT);
    time->LoadTime();  // checked 4 of 5: unclaimed, no new day opens
    EXPECT_EQ(inventory->GetDataInt("DailyCheck_1_ElapsedCount"), 5);
}

TEST_F(LocalTimeTest, TheTimeZoneDecidesTheLocalBoundary) {
    // 02:30 UTC is 11:30 in a zone nine hours ahead; 03:00 UTC is noon there.
    SetLocalNow(DateTime(2026, 3, 10, 11, 30), 9 * 60);
    inventory->EditLocalData("QuitTime", LocalTimeManager::GetText(DateTime(2026, 3, 10, 11, 30)),
                             LOCALDATA_TYPE::TEXT);
    inventory->SetLocalData_GOOD("FreeRewardElapsedIndex", 3, true);
    SetLocalNow(DateTime(2026, 3, 10, 12, 0), 9 * 60);
    engine.Step(8, 0.125);  // the one-second timer reads and checks
    EXPECT_EQ(inventory->GetDataInt("FreeRewardElapsedIndex"), 0);
    EXPECT_EQ(inventory->GetDataText("QuitTime"),
              std::to_string(engine::WallClock::ToLocalBinary(DateTime(2026, 3, 10, 12, 0))));

    // The same saved text read in UTC is 03:00, after noon there: no reset.
    SetLocalNow(DateTime(2026, 3, 10, 3, 30), 0);
    EXPECT_EQ(*LocalTimeManager::GetDate(inventory->GetDataText("QuitTime")), DateTime(2026, 3, 10, 3, 0));
}

TEST_F(LocalTimeTest, QuitTimeTextAndCountdowns) {
    engine::WallClock::SetLocalOffset(0);
    EXPECT_EQ(LocalTimeManager::GetText(DateTime(1970, 1, 1)), "-8602016068854775808");
    EXPECT_EQ(LocalTimeManager::GetText(DateTime(2024, 1, 1)), "-8584975396854775808");
    for (const char* bad : {"", "12ab", "soon"}) EXPECT_FALSE(LocalTimeManager::GetDate(bad)) << bad;

    struct Case {
        int hour;
        double free, shop;  // hours
    } const cases[] = {{10, 2, 7}, {17, 7, 24}, {11, 1, 6}, {12, 12, 5}};
    for (const Case& c : cases) {
        SetLocalNow(DateTime(2026, 3, 10, c.hour, 0));
        EXPECT_EQ(time->GetFreeRewardLessTime(), engine::TimeSpan::FromHours(c.free)) << c.hour;
        EXPECT_EQ(time->GetPersonalShopLessTime(), engine::TimeSpan::FromHours(c.shop)) << c.hour;
    }
}

TEST_F(LocalTimeTest, DamagedQuitTimeStartsOverFromNow) {
    inventory->EditLocalData("QuitTime", "not a number", LOCALDATA_TYPE::TEXT);
    inventory->SetLocalData_GOOD("FreeRewardElapsedIndex", 3, true);
    SetLocalNow(DateTime(2026, 3, 11, 13, 0));
    time->LoadTime();
    EXPECT_EQ(inventory->GetDataInt("FreeRewardElapsedIndex"), 3);
    EXPECT_EQ(Saved(), DateTime(2026, 3, 11, 13, 0));
}

TEST_F(LocalTimeTest, NothingLoadsOrSavesBeforeTheFirstFrame) {
    auto* fresh = engine::GameObject::Create("Copy")->AddComponent<LocalTimeManager>();
    const std::string before = inventory->GetDataText("QuitTime");
    SetLocalNow(DateTime(2027, 1, 1, 12, 0));
    fresh->LoadTime();
    fresh->SaveTime();
    EXPECT_EQ(inventory->GetDataText("QuitTime"), before);
}

}  // namespace
