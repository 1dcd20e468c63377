/*
 * Maps raw 32-bit draws from a generator to integer and float ranges, with the arithmetic spelled
 * out to keep a seed's results repeatable. The Random functions do the same on one shared
 * generator, locking it for each call. The number of draws consumed matters: adding or removing
 * one shifts every later result for that seed.
 */
#include "engine/Random.h"

#include <algorithm>

namespace engine {

int RandomGenerator::Range(int min, int maxExclusive) {
    // An empty range consumes no draw, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    // The span fits in 32 bits for any two ints; reject the top partial block so every value is equally
    // likely.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // For a span of 6, blocks is 715827882 and limit is 4294967292, so the top four raw values are
    // drawn again.
    const std::uint64_t blocks = (std::uint64_t{1} << 32) / span;
    const std::uint64_t limit = blocks * span;
    std::uint64_t x = engine_();
    while (x >= limit) x = engine_();
    // Range(1, 7) with x = 20 gives 1 + 20 % 6 = 3.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float RandomGenerator::Value() {
    // The divisor is the largest draw, 2^32 - 1, which makes 1 reachable.
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float RandomGenerator::Range(float min, float maxInclusive) {
    double t = static_cast<double>(engine_()) / 4294967295.0;
    double v = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
    float result = static_cast<float>(v);
    // Rounding to float may step just past a bound.
    return std::clamp(result, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

namespace {

struct Shared {
    std::mutex mutex;
    RandomGenerator generator;
};

Shared& Global() {
    static Shared shared;
    return shared;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    g.generator.Seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.generator.Range(min, maxExclusive);
}

float Random::Range(float min, float maxInclusive) {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.generator.Range(min, maxInclusive);
}

float Random::Value() {
    auto& g = Global();
    std::lock_guard lock(g.mutex);
    return g.generator.Value();
}

}  // namespace engine
