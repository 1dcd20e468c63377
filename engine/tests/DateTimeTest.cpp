/*
 * Pins down the calendar, the arithmetic and the text forms of date and time values that are
 * counted in ticks of 100 ns. The constructor and the arithmetic accept odd input, carrying fields
 * over and stopping at the first or last representable moment, whereas parsing refuses whatever is
 * not an exact, real date. Table tests take each value through construction, fields, formatting
 * and parsing, so an error in one direction is not hidden by the other.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <string>

using engine::DateTime;
using engine::TimeSpan;

namespace {

struct Fields {
    int year, month, day, hour, minute, second;
    int dayOfWeek, dayOfYear;
    const char* text;
};

TEST(DateTime, CalendarFields) {
    const Fields cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1, "0001-01-01 00:00:00"},
        {1970, 1, 1, 0, 0, 0, 4, 1, "1970-01-01 00:00:00"},
        {2000, 2, 29, 23, 59, 59, 2, 60, "2000-02-29 23:59:59"},
        {1900, 3, 1, 12, 0, 0, 4, 60, "1900-03-01 12:00:00"},  // 1900 is not a leap year
        {2024, 12, 31, 17, 5, 9, 2, 366, "2024-12-31 17:05:09"},
        {9999, 12, 31, 23, 59, 59, 5, 365, "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.ToString(), c.text);
        EXPECT_EQ(DateTime::Parse(c.text), t);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // The maximum is the last tick of year 9999, so taking off one tick less than a second lands
    // exactly on 23:59:59.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(-(TimeSpan::kTicksPerSecond - 1)),
              DateTime(9999, 12, 31, 23, 59, 59));
}

TEST(DateTime, EveryDayOfTheCalendarRoundTrips) {
    // Integer division drops the time of day from the maximum, leaving the number of the last day;
    // the loop therefore includes it.
    const std::int64_t lastDay = DateTime::kMaxTicks / TimeSpan::kTicksPerDay;
    // Starts one weekday before that of day 0, so the first pass can use the same successor check
    // as the others.
    int previousDayOfWeek = DateTime().DayOfWeek() - 1;
    for (std::int64_t day = 0; day <= lastDay; ++day) {
        DateTime t = DateTime::FromTicks(day * TimeSpan::kTicksPerDay);
        int y = t.Year(), m = t.Month(), d = t.Day();
        // Assertions that stop the test matter here: one calendar error could otherwise be
        // reported for millions of days.
        ASSERT_GE(d, 1);
        ASSERT_LE(d, DateTime::DaysInMonth(y, m));
        ASSERT_EQ(DateTime(y, m, d).Ticks(), t.Ticks()) << y << "-" << m << "-" << d;
        ASSERT_EQ(t.DayOfWeek(), (previousDayOfWeek + 1) % 7);
        previousDayOfWeek = t.DayOfWeek();
    }
}

TEST(DateTime, FieldsOutOfRangeCarryOver) {
    EXPECT_EQ(DateTime(2024, 13, 1), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2024, 0, 1), DateTime(2023, 12, 1));
    // Day 0 is the day before the first, so the result depends on the length of the month before:
    // 29 in a leap February.
    EXPECT_EQ(DateTime(2024, 3, 0), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31, 24), DateTime(2024, 2, 1));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, -1), DateTime(2023, 12, 31, 23, 59));
    // A year outside 1 to 9999 cannot carry anywhere and is held at the nearest end.
    EXPECT_EQ(DateTime(0, 1, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime(10000, 1, 1), DateTime::MaxValue());
}

TEST(DateTime, ArithmeticAndSpans) {
    DateTime t(2024, 1, 31, 18, 0, 0);
    EXPECT_EQ(t.AddHours(16), DateTime(2024, 2, 1, 10, 0, 0));
    // The span from January 2024 to January 2025 contains 29 February, hence 366 days for the same
    // date.
    EXPECT_EQ(t.AddDays(366), DateTime(2025, 1, 31, 18, 0, 0));
    EXPECT_EQ(t.AddSeconds(-0.5).ToString("HH:mm:ss.fff"), "17:59:59.500");
    EXPECT_EQ(t.Date(), DateTime(2024, 1, 31));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan::FromHours(18));

    // Countdown shapes: 10:00 to 17:00, and 17:00 to 17:00 of the next day.
    TimeSpan toShop = DateTime(2024, 5, 1, 17, 0, 0) - DateTime(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(toShop.TotalHours(), 7.0);
    TimeSpan nextDay =
        DateTime(2024, 5, 1, 17, 0, 0).Date().AddDays(1).AddHours(17) - DateTime(2024, 5, 1, 17, 0, 0);
    // The total expresses the whole span in hours, while Hours is only what remains after full
    // days: 24.0 against 0 with one day.
    EXPECT_EQ(nextDay.TotalHours(), 24.0);
    EXPECT_EQ(nextDay.Days(), 1);
    EXPECT_EQ(nextDay.Hours(), 0);

    TimeSpan s = TimeSpan::FromSeconds(93784.25);  // 1 day 2:03:04.250
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 250);
    // Negating flips the sign of the parts and keeps their size. Rounding down to whole days first
    // would give other hours than -2.
    EXPECT_EQ((-s).Hours(), -2);
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 1));
}

TEST(DateTime, ArithmeticSaturatesAtTheEnds) {
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // The double is far beyond 64 bits, and converting such a value to an integer is undefined in
    // C++, so the limit must be applied before the conversion.
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX), DateTime::MaxValue());
    // Scaling this many seconds to ticks would overflow, so the range has to be settled before the
    // multiplication.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(TimeSpan(INT64_MAX) + TimeSpan(1), TimeSpan(INT64_MAX));
    // The lowest 64-bit value has no positive counterpart; its negation stops at the highest one.
    EXPECT_EQ(-TimeSpan(INT64_MIN), TimeSpan(INT64_MAX));
}

TEST(DateTime, UnixTimeAndTimePoints) {
    DateTime t(2024, 1, 1);
    EXPECT_EQ(t.UnixSeconds(), 1704067200);
    EXPECT_EQ(DateTime::FromUnixSeconds(1704067200), t);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1704067200123).Millisecond(), 123);
    // The moment is half a second before the epoch. Rounding down gives -1, where plain integer
    // division would cut it to 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).AddMilliseconds(500).UnixSeconds(), -1);  // floor
    EXPECT_EQ(DateTime::FromTimePoint(t.ToTimePoint()), t);
}

TEST(DateTime, PatternFormatting) {
    // The 45 milliseconds make the leading zero of a three-digit fraction visible: 045, not 45.
    DateTime t = DateTime(2024, 3, 5, 7, 8, 9).AddMilliseconds(45);
    const std::pair<const char*, const char*> cases[] = {
        {"M/dd HH:mm", "3/05 07:08"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"yy.M.d H:m:s", "24.3.5 7:8:9"},
        {"hh:mm tt", "07:08 AM"},
        {"dddd, MMMM d", "Tuesday, March 5"},
        {"ddd MMM", "Tue Mar"},
        {"ss.fff", "09.045"},
        {"'day' d", "day 5"},
        {"\\d d", "d 5"},
        {"", ""},
    };
    for (auto [pattern, expected] : cases) EXPECT_EQ(t.ToString(pattern), expected) << pattern;
    // On the 12-hour clock hour 0 is written as 12, and 13 becomes 1.
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 30).ToString("h tt"), "12 AM");
    EXPECT_EQ(DateTime(2024, 3, 5, 13, 30).ToString("h tt"), "1 PM");
}

TEST(DateTime, Parse) {
    EXPECT_EQ(DateTime::Parse("2024-02-29"), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime::Parse("2024-02-29 10:30"), DateTime(2024, 2, 29, 10, 30));
    EXPECT_EQ(DateTime::Parse("2024-02-29T10:30:15"), DateTime(2024, 2, 29, 10, 30, 15));
    // Fraction digits count from the decimal point, so a single 5 means 500 ms and not 5 ms.
    EXPECT_EQ(DateTime::Parse("2024-02-29 10:30:15.5"), DateTime(2024, 2, 29, 10, 30, 15, 500));
    // Seven digits reach down to single ticks and are the most that is accepted; the list below
    // refuses eight.
    EXPECT_EQ(DateTime::Parse("2024-02-29 10:30:15.1234567")->Ticks() % TimeSpan::kTicksPerSecond, 1234567);
    // Fields must have their full width and stay in range. Hour 24 and month 13 fail here although
    // the constructor carries them over, and a started time needs at least hours and minutes, with
    // nothing after it.
    const char* bad[] = {"",
                         "2023-02-29",
                         "2024-13-01",
                         "2024-00-10",
                         "2024-04-31",
                         "0000-01-01",
                         "2024-1-01",
                         "2024-01-01 24:00",
                         "2024-01-01 23:60",
                         "2024-01-01 23:59:60",
                         "2024-01-01 ",
                         "2024-01-01 10",
                         "2024-01-01 10:00:00.",
                         "2024-01-01 10:00:00.12345678",
                         "2024-01-01 10:00:00Z",
                         "2024/01/01",
                         "x024-01-01"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

}  // namespace
