#pragma once

// The calendar clock, apart from the frame clock: UTC now and the device's local zone, both behind a
// seam that tests set. Thread-safe.

#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

class WallClock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow();
    // Local time minus UTC, now and at a given UTC moment (they differ across daylight-saving changes).
    static TimeSpan LocalOffset();
    static TimeSpan LocalOffsetAt(DateTime utc);
    static DateTime ToLocal(DateTime utc);
    // A local time that a daylight-saving change skips is read with the offset after the change; one it
    // repeats is read as its first occurrence.
    static DateTime ToUtc(DateTime local);

    // A local moment as a signed 64-bit value: the top two bits 10 (local kind) and the moment in UTC as
    // ticks in the lower 62 bits, i.e. UTC ticks minus 2^63.
    static std::int64_t ToLocalBinary(DateTime local);
    // The inverse, also taking the UTC kind (top bits 01) and unzoned values (00); the result is local.
    // False when the value holds no valid moment.
    static bool FromBinary(std::int64_t value, DateTime& local);

    // Seams. SetFixed stops the clock at a UTC moment; SetOffset shifts now (fixed or not) by seconds;
    // SetLocalOffset replaces the device zone by a fixed offset in minutes. Reset undoes all three.
    static void SetFixed(DateTime utc);
    static void SetOffset(double seconds);
    static void SetLocalOffset(int minutes);
    static void Reset();
};

}  // namespace engine
