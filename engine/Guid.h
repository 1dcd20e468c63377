#pragma once

// Version-4 identifiers as lower-case, hyphenated text: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class RandomGenerator;

class Guid {
public:
    // From the system's secure random source, so ids handed to peers cannot be predicted. Thread-safe.
    // After SeedForTests, from a shared seeded sequence instead.
    static std::string NewGuid();

    // From a caller's generator: the same seed gives the same ids.
    static std::string NewGuid(RandomGenerator& random);

    // Makes NewGuid() reproducible until ResetSeed(); for tests only.
    static void SeedForTests(std::uint32_t seed);
    static void ResetSeed();

    // Whether text has the 8-4-4-4-12 form of lower-case hex digits.
    static bool IsValid(std::string_view text);
};

}  // namespace engine
