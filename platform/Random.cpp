#include "platform/Random.h"

#include <openssl/rand.h>

#include <random>
#include <vector>

namespace platform {
namespace {

void Fill(unsigned char* out, std::size_t n) {
    if (RAND_bytes(out, static_cast<int>(n)) == 1) return;
    // The system generator failing is exceptional; fall back to the OS device rather than
    // handing out predictable values.
    std::random_device device;
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(device());
}

std::string Hex(const unsigned char* data, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 15]);
    }
    return text;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> data(bytes);
    Fill(data.data(), bytes);
    return Hex(data.data(), bytes);
}

}  // namespace platform
