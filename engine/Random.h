#pragma once

// Seedable random numbers whose sequence for a seed is the same on every machine and build: the engine
// is std::mt19937 (its output is fixed by the standard) and the mapping to ranges is our own, since the
// standard distributions differ between library implementations.

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

// One independent sequence; servers and tests own theirs. Not thread-safe: one owner at a time.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive] (either order of the bounds).
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // The next raw 32 bits.
    std::uint32_t Next() { return engine_(); }

private:
    // std::mt19937's parameters on 32-bit words: the same sequence, half the state of the 64-bit
    // words std::mt19937 keeps here (a server holds one of these per match).
    using Engine = std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfU, 11, 0xffffffffU,
                                                7, 0x9d2c5680U, 15, 0xefc60000U, 18, 1812433253U>;
    Engine engine_;
};

// The game's shared sequence (the client seeds it from --seed). Safe to call from any thread, but only a
// single thread's calls keep a seed's sequence reproducible.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static float Value();
};

}  // namespace engine
