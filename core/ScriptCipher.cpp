/*
 * Turns a text into a marked byte buffer and back: a byte is XORed with a key byte picked by its
 * position, repeating after 16, then rotated left by three bits, and Decrypt undoes the two steps
 * in reverse order.
 */
#include "core/ScriptCipher.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::array<std::uint8_t, 16> kKey{0x5A, 0xC3, 0x17, 0x9E, 0x62, 0xB8, 0x0D, 0xF1,
                                            0x34, 0xA6, 0x7B, 0xE9, 0x21, 0x8F, 0x4C, 0xD5};

// `i` counts the text's bytes, from 0 right after the marker.
std::uint8_t Scramble(std::uint8_t b, std::size_t i) {
    // An 'A' (0x41) at position 0 gives 0x41 ^ 0x5A = 0x1B, which rotates to 0xD8.
    return std::rotl(static_cast<std::uint8_t>(b ^ kKey[i % kKey.size()]), 3);
}

std::uint8_t Unscramble(std::uint8_t b, std::size_t i) {
    return static_cast<std::uint8_t>(std::rotr(b, 3) ^ kKey[i % kKey.size()]);
}

}  // namespace

std::vector<std::uint8_t> ScriptCipher::Encrypt(std::string_view text) {
    std::vector<std::uint8_t> out(kHeadMarker.begin(), kHeadMarker.end());
    out.reserve(text.size() + kHeadMarker.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out.push_back(Scramble(static_cast<std::uint8_t>(text[i]), i));
    return out;
}

bool ScriptCipher::Decrypt(std::vector<std::uint8_t>& buffer, std::size_t size) {
    size = std::min(size, buffer.size());
    if (size < kHeadMarker.size() || buffer[0] != kHeadMarker[0] || buffer[1] != kHeadMarker[1]) return false;
    // The marker stays in front, so the text starts at offset 2, and a second call would pass the
    // check and garble it.
    for (std::size_t i = kHeadMarker.size(); i < size; ++i)
        buffer[i] = Unscramble(buffer[i], i - kHeadMarker.size());
    return true;
}
