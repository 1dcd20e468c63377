#pragma once

#include <cstdint>
#include <limits>

// Amounts are int32 in every file and document; sums are taken in 64 bits and clamped so that no
// grant, however large, wraps a balance around to a negative number.
inline std::int32_t ClampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int32_t AddClamped(std::int32_t a, std::int64_t b) {
    return ClampToInt32(static_cast<std::int64_t>(a) + b);
}
