#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;

namespace {

class WallClockTest : public testing::Test {
protected:
    void TearDown() override {
        WallClock::Reset();
        RestoreZone();
    }

    // A POSIX zone rule needs no zone database: US Eastern, daylight time from the second Sunday of March
    // to the first Sunday of November.
    void UseEasternZone() {
        if (!changedZone_) {
            const char* old = std::getenv("TZ");
            if (old) savedZone_ = old;
            changedZone_ = true;
        }
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }

    void RestoreZone() {
        if (!changedZone_) return;
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool changedZone_ = false;
    std::optional<std::string> savedZone_;
};

TEST_F(WallClockTest, FixedTimeOffsetAndZone) {
    DateTime noon(2024, 6, 10, 12, 0, 0);
    WallClock::SetFixed(noon);
    EXPECT_EQ(WallClock::UtcNow(), noon);
    EXPECT_EQ(WallClock::UtcNow(), noon);  // it stands still

    WallClock::SetOffset(90);
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 6, 10, 12, 1, 30));

    WallClock::SetLocalOffset(9 * 60);
    EXPECT_EQ(WallClock::LocalOffset(), TimeSpan::FromHours(9));
    EXPECT_EQ(WallClock::LocalNow(), DateTime(2024, 6, 10, 21, 1, 30));
    WallClock::SetLocalOffset(-(3 * 60 + 30));
    EXPECT_EQ(WallClock::LocalNow(), DateTime(2024, 6, 10, 8, 31, 30));
    EXPECT_EQ(WallClock::ToUtc(WallClock::LocalNow()), WallClock::UtcNow());
}

TEST_F(WallClockTest, OffsetShiftsTheRunningClockAndResetRestoresIt) {
    WallClock::SetOffset(-86400);
    auto system = DateTime::FromTimePoint(std::chrono::system_clock::now());
    TimeSpan behind = system - WallClock::UtcNow();
    EXPECT_GT(behind.TotalSeconds(), 86399.0);
    EXPECT_LT(behind.TotalSeconds(), 86460.0);

    WallClock::SetFixed(DateTime(2000, 1, 1));
    WallClock::Reset();
    TimeSpan drift = DateTime::FromTimePoint(std::chrono::system_clock::now()) - WallClock::UtcNow();
    EXPECT_LT(std::abs(drift.TotalSeconds()), 60.0);
}

TEST_F(WallClockTest, SystemZoneFollowsDaylightSaving) {
    UseEasternZone();
    EXPECT_EQ(WallClock::LocalOffsetAt(DateTime(2024, 1, 15, 12, 0, 0)), TimeSpan::FromHours(-5));
    EXPECT_EQ(WallClock::LocalOffsetAt(DateTime(2024, 7, 15, 12, 0, 0)), TimeSpan::FromHours(-4));

    WallClock::SetFixed(DateTime(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(WallClock::LocalNow(), DateTime(2024, 7, 15, 8, 0, 0));

    // Ordinary local times convert back exactly.
    EXPECT_EQ(WallClock::ToUtc(DateTime(2024, 1, 15, 7, 0, 0)), DateTime(2024, 1, 15, 12, 0, 0));
    EXPECT_EQ(WallClock::ToUtc(DateTime(2024, 7, 15, 8, 0, 0)), DateTime(2024, 7, 15, 12, 0, 0));
    // 02:30 on 10 March does not exist locally: read with daylight time.
    EXPECT_EQ(WallClock::ToUtc(DateTime(2024, 3, 10, 2, 30, 0)), DateTime(2024, 3, 10, 6, 30, 0));
    // 01:30 on 3 November happens twice: the first (daylight) one.
    EXPECT_EQ(WallClock::ToUtc(DateTime(2024, 11, 3, 1, 30, 0)), DateTime(2024, 11, 3, 5, 30, 0));
}

TEST_F(WallClockTest, LocalBinaryEncoding) {
    // UTC ticks minus 2^63, whatever the zone.
    WallClock::SetLocalOffset(9 * 60);
    EXPECT_EQ(WallClock::ToLocalBinary(DateTime(1970, 1, 1, 9, 0, 0)), -8602016068854775807LL - 1);
    WallClock::SetLocalOffset(0);
    EXPECT_EQ(WallClock::ToLocalBinary(DateTime(2024, 1, 1)), -8584975396854775807LL - 1);

    WallClock::SetLocalOffset(-5 * 60);
    DateTime local(2024, 6, 10, 23, 45, 1);
    DateTime back;
    ASSERT_TRUE(WallClock::FromBinary(WallClock::ToLocalBinary(local), back));
    EXPECT_EQ(back, local);

    // Read in another zone, the same moment shows that zone's clock.
    std::int64_t stored = WallClock::ToLocalBinary(local);
    WallClock::SetLocalOffset(9 * 60);
    ASSERT_TRUE(WallClock::FromBinary(stored, back));
    EXPECT_EQ(back, DateTime(2024, 6, 11, 13, 45, 1));

    // The UTC kind and unzoned values.
    ASSERT_TRUE(WallClock::FromBinary(DateTime(2024, 1, 1).Ticks() | 0x4000'0000'0000'0000LL, back));
    EXPECT_EQ(back, DateTime(2024, 1, 1, 9, 0, 0));
    ASSERT_TRUE(WallClock::FromBinary(DateTime(2024, 1, 1).Ticks(), back));
    EXPECT_EQ(back, DateTime(2024, 1, 1));

    // Values that hold no moment.
    DateTime untouched(2001, 1, 1);
    back = untouched;
    EXPECT_FALSE(WallClock::FromBinary(DateTime::kMaxTicks + 1, back));
    const auto localKind = static_cast<std::int64_t>(0x8000'0000'0000'0000ULL);
    EXPECT_FALSE(WallClock::FromBinary(localKind | (DateTime::kMaxTicks + 1), back));
    EXPECT_EQ(back, untouched);
}

TEST_F(WallClockTest, LocalBinaryBeforeTheFirstUtcTick) {
    // East of UTC, 01:00 local on 0001-01-01 is an hour before the first UTC tick; such values arrive with
    // the UTC ticks taken modulo 2^62.
    WallClock::SetLocalOffset(2 * 60);
    const std::int64_t value = static_cast<std::int64_t>(
        0x8000'0000'0000'0000ULL | (0x4000'0000'0000'0000ULL - TimeSpan::kTicksPerHour));
    DateTime back;
    ASSERT_TRUE(WallClock::FromBinary(value, back));
    EXPECT_EQ(back, DateTime(1, 1, 1, 1, 0, 0));
}

}  // namespace
