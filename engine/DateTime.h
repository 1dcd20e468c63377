#pragma once

// Calendar values for the wall clock: a moment counted in 100-nanosecond ticks since 0001-01-01 00:00:00
// (proleptic Gregorian), and a span of ticks. A DateTime carries no zone: WallClock says whether a value
// is UTC or local. Arithmetic saturates at the ends of the range (0001-01-01 to 9999-12-31) instead of
// wrapping.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components, each truncated towards zero: 1 day 2:03:04 has Days 1, Hours 2, Minutes 3, Seconds 4.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // From calendar fields. Fields out of their range carry over (month 13 is January of the next year,
    // day 0 the last day of the previous month); the result is clamped to the representable range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime FromTicks(std::int64_t ticks);  // clamped
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t ms);
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    std::int64_t Ticks() const { return ticks_; }
    std::int64_t UnixSeconds() const;       // floor
    std::int64_t UnixMilliseconds() const;  // floor
    std::chrono::system_clock::time_point ToTimePoint() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;  // 1..366

    DateTime Date() const;  // midnight of the same day
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    // Patterns of runs of letters: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s,
    // fff ff f (fractions), tt (AM/PM); text in quotes and after a backslash is literal, as is any other
    // character. Month and day names are English.
    std::string ToString(std::string_view pattern) const;

    // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and the same with 'T' for the space
    // and up to seven fraction digits after the seconds. Fields are checked against the calendar.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    struct Raw {};
    constexpr DateTime(std::int64_t ticks, Raw) : ticks_(ticks) {}
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
};

}  // namespace engine
