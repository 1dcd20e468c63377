/*
 * Supplies calendar time in UTC and local form, and packs local moments into 64-bit values and
 * back. Now is built from a fixed moment or the system clock plus an offset, and the conversions
 * all take their zone offset from LocalOffsetAt. The overrides live in three process-wide atomics,
 * which Reset returns to their unset values.
 */
#include "engine/WallClock.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kNotFixed = -1;
// Lies outside the day-wide range SetLocalOffset stores, so no chosen offset can be mistaken for
// it.
constexpr int kSystemZone = INT_MIN;

std::atomic<std::int64_t> gFixedTicks{kNotFixed};
std::atomic<std::int64_t> gOffsetTicks{0};
std::atomic<int> gLocalOffsetMinutes{kSystemZone};

constexpr std::uint64_t kKindMask = 0xC000'0000'0000'0000ull;
constexpr std::uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

TimeSpan SystemOffsetAt(DateTime utc) {
    std::time_t seconds = static_cast<std::time_t>(utc.UnixSeconds());
    std::tm local{};
    // When the conversion fails the offset is zero, so local time equals UTC.
    if (localtime_r(&seconds, &local) == nullptr) return TimeSpan();
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace

DateTime WallClock::UtcNow() {
    std::int64_t fixed = gFixedTicks.load();
    DateTime base = fixed != kNotFixed ? DateTime::FromTicks(fixed)
                                       : DateTime::FromTimePoint(std::chrono::system_clock::now());
    return base.AddTicks(gOffsetTicks.load());
}

DateTime WallClock::LocalNow() {
    return ToLocal(UtcNow());
}

TimeSpan WallClock::LocalOffset() {
    return LocalOffsetAt(UtcNow());
}

TimeSpan WallClock::LocalOffsetAt(DateTime utc) {
    int minutes = gLocalOffsetMinutes.load();
    if (minutes != kSystemZone) return TimeSpan::FromMinutes(minutes);
    return SystemOffsetAt(utc);
}

DateTime WallClock::ToLocal(DateTime utc) {
    return utc + LocalOffsetAt(utc);
}

DateTime WallClock::ToUtc(DateTime local) {
    // Guess with the offset at the local reading taken as UTC, then correct with the offset at the guess.
    DateTime guess = local - LocalOffsetAt(local);
    // With a zone going from +60 to +120 minutes at 01:00 UTC, local 01:30 is first tried with
    // +120, giving 23:30 the day before; the offset there is +60, so the result is 00:30 UTC.
    return local - LocalOffsetAt(guess);
}

std::int64_t WallClock::ToLocalBinary(DateTime local) {
    std::int64_t ticks = ToUtc(local).Ticks();
    // Negative UTC ticks already have both top bits set, so they carry 11 instead of 10;
    // FromBinary reads both as local.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kKindLocal);
}

bool WallClock::FromBinary(std::int64_t value, DateTime& local) {
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    const std::uint64_t kind = bits & kKindMask;
    // An unzoned value is taken as local time already, so no offset is applied.
    if (kind == 0) {
        if (ticks > DateTime::kMaxTicks) return false;
        local = DateTime::FromTicks(ticks);
        return true;
    }
    if (kind != kKindUtc) {
        // A local moment near the start of the calendar east of UTC has negative UTC ticks, stored
        // modulo 2^62.
        if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay) ticks -= kTicksCeiling;
    }
    // The day allowed below zero matches the widest offset SetLocalOffset accepts.
    if (ticks < -TimeSpan::kTicksPerDay || ticks > DateTime::kMaxTicks) return false;
    if (ticks < 0) {
        // The offset is added to the bare tick count before a DateTime is made: one hour below
        // zero in a +120 zone becomes one hour above it.
        local = DateTime::FromTicks(ticks + LocalOffsetAt(DateTime()).Ticks());
        return true;
    }
    local = ToLocal(DateTime::FromTicks(ticks));
    return true;
}

void WallClock::SetFixed(DateTime utc) {
    gFixedTicks.store(utc.Ticks());
}

void WallClock::SetOffset(double seconds) {
    gOffsetTicks.store(TimeSpan::FromSeconds(seconds).Ticks());
}

void WallClock::SetLocalOffset(int minutes) {
    // Real zones lie within a day of UTC; anything wider is a mistake, kept within that bound.
    if (minutes > 24 * 60) minutes = 24 * 60;
    if (minutes < -24 * 60) minutes = -24 * 60;
    gLocalOffsetMinutes.store(minutes);
}

void WallClock::Reset() {
    gFixedTicks.store(kNotFixed);
    gOffsetTicks.store(0);
    gLocalOffsetMinutes.store(kSystemZone);
}

}  // namespace engine
