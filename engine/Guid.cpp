/*
 * Builds random identifiers as text and checks the form of such text. NewGuid() gathers sixteen
 * bytes from the operating system, or from one shared generator while a seed is in force, and both
 * routes end in FromBytes, which stamps the fixed bits and writes the hex. The seeded state is
 * process-wide: its flag picks the route, and its mutex guards the generator. The overload that
 * takes a generator touches none of this state, so its caller must prevent concurrent use of that
 * generator.
 */
#include "engine/Guid.h"

#include <sys/random.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <random>

#include "engine/Random.h"

namespace engine {
namespace {

// Takes the array by value, so stamping leaves the caller's bytes alone. With 0xFF in both places,
// byte 6 becomes 0x4F and byte 8 becomes 0xBF.
std::string FromBytes(std::array<std::uint8_t, 16> bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones
        // IsValid checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::array<std::uint8_t, 16> FromGenerator(RandomGenerator& random) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = random.Next();
        // Lowest byte first, by shifting, so a seed gives the same text whatever the machine's
        // byte order: 0x11223344 is stored as 44 33 22 11.
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    return bytes;
}

bool FromSystem(std::array<std::uint8_t, 16>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what is already filled.
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

struct Seeded {
    // Atomic so that unseeded callers can skip the mutex.
    std::atomic<bool> on{false};
    std::mutex mutex;
    RandomGenerator generator;
};

Seeded& SeededState() {
    static Seeded state;
    return state;
}

}  // namespace

std::string Guid::NewGuid() {
    auto& seeded = SeededState();
    if (seeded.on.load(std::memory_order_acquire)) {
        std::lock_guard lock(seeded.mutex);
        return NewGuid(seeded.generator);
    }
    std::array<std::uint8_t, 16> bytes{};
    if (!FromSystem(bytes)) {
        // getrandom only fails on kernels without it; random_device still reads the system source.
        thread_local std::random_device device;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            std::uint32_t word = device();
            for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    return FromBytes(bytes);
}

std::string Guid::NewGuid(RandomGenerator& random) {
    return FromBytes(FromGenerator(random));
}

void Guid::SeedForTests(std::uint32_t seed) {
    auto& seeded = SeededState();
    std::lock_guard lock(seeded.mutex);
    // Seed before raising the flag, so a thread that sees the flag set finds the generator ready.
    seeded.generator.Seed(seed);
    seeded.on.store(true, std::memory_order_release);
}

void Guid::ResetSeed() {
    SeededState().on.store(false, std::memory_order_release);
}

bool Guid::IsValid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
