/*
 * Turns a count of 100-nanosecond ticks into calendar fields, Unix time and text, and back. Dates
 * pass through a day number: DaysFromCivil and CivilFromDays work in days from 1970, and
 * kDaysTo1970 shifts those to days from year 1, the base of the ticks. A DateTime keeps its ticks
 * within 0..kMaxTicks: constructors and factories clamp before they store, so the getters can use
 * plain / and % where signed differences need FloorDiv. A TimeSpan may be negative and saturates
 * at the ends of int64 instead. The arithmetic on dates funnels into AddTicks, which applies both
 * limits.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // 0001-01-01 to 1970-01-01

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which end was passed.
std::int64_t Saturate(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::kMaxTicks) return DateTime::kMaxTicks;
    return ticks;
}

// The product is rounded to the nearest tick, halves away from zero: 1.5 with a unit of 10,000,000
// gives 15,000,000.
std::int64_t TicksFromDouble(double value, std::int64_t unit) {
    double ticks = value * static_cast<double>(unit);
    // NaN compares false with both bounds below and would reach llround, whose result is
    // unspecified for it.
    if (std::isnan(ticks)) return 0;
    // 9.2e18 is just inside int64; beyond it the span saturates.
    if (ticks >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (ticks <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return std::llround(ticks);
}

// Rounds towards minus infinity where / truncates towards zero: -1 / 12 is 0 with remainder -1, so
// q drops to -1. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day).
std::int64_t DaysFromCivil(std::int64_t y, int m, std::int64_t d) {
    // Years are counted from March, which puts the leap day at the end of the year. January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // Subtracting 399 first makes the truncating division round down for negative years, so yoe
    // stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days from March 1 to the first of the month: March gives 0, April (153 + 2) / 5 = 31, May
    // (306 + 2) / 5 = 61.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 +
    // 135080 - 719468 = 0. The day is added last and linearly, so day 0 or 40 simply runs into a
    // neighbouring month.
    return era * 146097 + doe - 719468 + (d - 1);
}

// Inverse of DaysFromCivil, with the same March-based years and 400-year eras.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: doe 146096 becomes 145999 and gives year 399, where 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 0..9 map to 3..12, and 10 and 11 to January and February,
    // for which the next line adds the year back.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

std::string Field(bool twoDigits, int value) {
    return twoDigits ? fmt::format("{:02d}", value) : std::to_string(value);
}

// Reads exactly count digits. On a non-digit pos has already moved past it and value is partial,
// so a caller has to give up after false.
bool Digits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int k = 0; k < count; ++k) {
        char c = text[pos++];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan(TicksFromDouble(ms, kTicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(TicksFromDouble(seconds, kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(TicksFromDouble(minutes, kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(TicksFromDouble(hours, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(TicksFromDouble(days, kTicksPerDay));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(Saturate(ticks_, other.ticks_));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return *this + (-other);
}
TimeSpan TimeSpan::operator-() const {
    // The smallest int64 has no positive counterpart, so its negation becomes the largest value
    // instead of overflowing.
    return TimeSpan(ticks_ == std::numeric_limits<std::int64_t>::min()
                        ? std::numeric_limits<std::int64_t>::max()
                        : -ticks_);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Carries whole years out of the month: month 13 gives year + 1 and m = 1, month 0 gives year
    // - 1 and m = 12. Widening first keeps extreme int arguments from overflowing.
    std::int64_t y = static_cast<std::int64_t>(year) + FloorDiv(static_cast<std::int64_t>(month) - 1, 12);
    int m = static_cast<int>(static_cast<std::int64_t>(month) - 1 -
                             FloorDiv(static_cast<std::int64_t>(month) - 1, 12) * 12) +
            1;
    // An int year can lie billions of years away, and its ticks would not fit 64 bits, hence the
    // 128-bit sum.
    __int128 days = static_cast<__int128>(DaysFromCivil(y, m, day)) + kDaysTo1970;
    __int128 ticks = days * TimeSpan::kTicksPerDay + static_cast<__int128>(hour) * TimeSpan::kTicksPerHour +
                     static_cast<__int128>(minute) * TimeSpan::kTicksPerMinute +
                     static_cast<__int128>(second) * TimeSpan::kTicksPerSecond +
                     static_cast<__int128>(millisecond) * TimeSpan::kTicksPerMillisecond;
    // Clamped only after all fields are added, so they can offset each other: 10000-01-01 with
    // hour -1 is still 9999-12-31 23:00.
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    ticks_ = static_cast<std::int64_t>(ticks);
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(ClampTicks(ticks), Raw{});
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Widened because seconds beyond about 9.2e11 overflow int64 once multiplied by 10,000,000.
    // After the range checks the value fits and may skip FromTicks.
    __int128 ticks = static_cast<__int128>(seconds) * TimeSpan::kTicksPerSecond + kUnixEpochTicks;
    if (ticks < 0) return MinValue();
    if (ticks > kMaxTicks) return MaxValue();
    return DateTime(static_cast<std::int64_t>(ticks), Raw{});
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    __int128 ticks = static_cast<__int128>(ms) * TimeSpan::kTicksPerMillisecond + kUnixEpochTicks;
    if (ticks < 0) return MinValue();
    if (ticks > kMaxTicks) return MaxValue();
    return DateTime(static_cast<std::int64_t>(ticks), Raw{});
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point time) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    // Floors, so a time 1 ns before 1970 belongs to the tick before the epoch, not to the epoch
    // itself.
    return FromTicks(Saturate(FloorDiv(ns, 100), kUnixEpochTicks));
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using Clock = std::chrono::system_clock;
    // The clock counts nanoseconds in 64 bits, which covers only about 1678 to 2262.
    __int128 ns = static_cast<__int128>(ticks_ - kUnixEpochTicks) * 100;
    if (ns > std::numeric_limits<std::int64_t>::max()) return Clock::time_point::max();
    if (ns < std::numeric_limits<std::int64_t>::min()) return Clock::time_point::min();
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(static_cast<std::int64_t>(ns))));
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DateTime::UnixSeconds() const {
    // Half a second before the epoch is -5,000,000 ticks and yields -1, where truncation would
    // yield 0 for both sides of the epoch.
    return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond);
}
std::int64_t DateTime::UnixMilliseconds() const {
    return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::Hour() const {
    return TimeOfDay().Hours();
}
int DateTime::Minute() const {
    return TimeOfDay().Minutes();
}
int DateTime::Second() const {
    return TimeOfDay().Seconds();
}
int DateTime::Millisecond() const {
    return TimeOfDay().Milliseconds();
}
int DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday in this calendar, hence the + 1 with Sunday as 0. For
    // 1970-01-01, 719163 % 7 = 4, Thursday.
    return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    int y = Year();
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerDay - (DaysFromCivil(y, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, Raw{});
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % TimeSpan::kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Two limits in turn: Saturate keeps the sum within int64, then FromTicks clamps it to the
    // calendar range.
    return FromTicks(Saturate(ticks_, ticks));
}
DateTime DateTime::AddMilliseconds(double ms) const {
    return *this + TimeSpan::FromMilliseconds(ms);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return *this + TimeSpan::FromSeconds(seconds);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return *this + TimeSpan::FromMinutes(minutes);
}
DateTime DateTime::AddHours(double hours) const {
    return *this + TimeSpan::FromHours(hours);
}
DateTime DateTime::AddDays(double days) const {
    return *this + TimeSpan::FromDays(days);
}
DateTime DateTime::operator-(TimeSpan span) const {
    return *this + (-span);
}

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss");
}

// Walks the pattern one run of equal characters at a time; the letter picks the field and the run
// length its form.
std::string DateTime::ToString(std::string_view pattern) const {
    int year, month, day;
    Civil(year, month, day);
    const TimeSpan time = TimeOfDay();
    const int hour = time.Hours();
    const std::int64_t fraction = ticks_ % TimeSpan::kTicksPerSecond;  // 7 digits

    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // Three or more letters print the whole year padded to the run length, so year 33
                // as yyyy is 0033. One or two print year % 100: 2005 gives 5 or 05.
                if (run >= 3)
                    out += fmt::format("{:0{}d}", year, static_cast<int>(run));
                else
                    out += Field(run == 2, year % 100);
                break;
            case 'M':
                if (run >= 4)
                    out += kMonthNames[month - 1];
                else if (run == 3)
                    out += std::string_view(kMonthNames[month - 1]).substr(0, 3);
                else
                    out += Field(run == 2, month);
                break;
            case 'd':
                if (run >= 4)
                    out += kDayNames[DayOfWeek()];
                else if (run == 3)
                    out += std::string_view(kDayNames[DayOfWeek()]).substr(0, 3);
                else
                    out += Field(run == 2, day);
                break;
            case 'H':
                out += Field(run >= 2, hour);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12; 13 shows as 1.
                out += Field(run >= 2, hour % 12 == 0 ? 12 : hour % 12);
                break;
            case 'm':
                out += Field(run >= 2, time.Minutes());
                break;
            case 's':
                out += Field(run >= 2, time.Seconds());
                break;
            case 'f': {
                std::size_t digits = run > 7 ? 7 : run;
                // Cuts the seven-digit text rather than rounding: a fraction of 1299999 with ff
                // prints 12. Rounding could carry into seconds already written.
                out += fmt::format("{:07d}", fraction).substr(0, digits);
                break;
            }
            case 't':
                out += std::string_view(hour < 12 ? "AM" : "PM").substr(0, run >= 2 ? 2 : 1);
                break;
            case '\'':
            case '"': {
                // Without a closing quote the rest of the pattern is literal. An empty pair adds
                // nothing.
                std::size_t end = pattern.find(c, i + 1);
                if (end == std::string_view::npos) end = pattern.size();
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                // Takes one character whatever the run length, so two backslashes print one; a
                // lone one at the end prints nothing.
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // Consumes a character even when it doesn't match, which is harmless because each mismatch
    // ends the parse.
    auto expect = [&](char c) { return pos < text.size() && text[pos++] == c; };
    if (!Digits(text, pos, 4, year) || !expect('-') || !Digits(text, pos, 2, month) || !expect('-') ||
        !Digits(text, pos, 2, day))
        return std::nullopt;
    // The optional parts nest: seconds need minutes and a fraction needs seconds. Text left over
    // must start the next part, so trailing characters are refused.
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        ++pos;
        if (!Digits(text, pos, 2, hour) || !expect(':') || !Digits(text, pos, 2, minute)) return std::nullopt;
        if (pos < text.size()) {
            if (!expect(':') || !Digits(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size()) {
                if (!expect('.')) return std::nullopt;
                int digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
                    fraction = fraction * 10 + (text[pos++] - '0');
                    ++digits;
                }
                if (digits == 0 || pos != text.size()) return std::nullopt;
                // Pads on the right to whole ticks: .25 reads as 25 and becomes 2,500,000. An
                // eighth digit has already failed the end-of-text check.
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
    }
    // Checked here because the constructor would carry instead of refusing: 2023-02-30 would
    // become 2023-03-02.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
}

}  // namespace engine
