#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The scrambled form of a packaged script such as the string table: a two-byte head marker, then
// every byte of the text scrambled by a fixed transform of its value and position. The marker's
// first byte never occurs in UTF-8, so a plain text can never be taken for a scrambled one.
// Standalone (no engine), so that the packing tool can use it too.
class ScriptCipher {
public:
    static constexpr std::array<std::uint8_t, 2> kHeadMarker{0xFE, 0xD7};

    // The head marker followed by the scrambled text.
    static std::vector<std::uint8_t> Encrypt(std::string_view text);
    // When the first `size` bytes start with the marker, unscrambles the bytes after it in place and
    // returns true; otherwise leaves the buffer alone and returns false.
    static bool Decrypt(std::vector<std::uint8_t>& buffer, std::size_t size);
};
