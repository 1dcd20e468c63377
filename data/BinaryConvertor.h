#pragma once

#include <optional>
#include <string>
#include <string_view>

// The saved-data file coding: a head marker, each character of the text as eight binary digits,
// a tail marker.
class BinaryConvertor {
public:
    static constexpr std::string_view kHead = "0101010110101000101101";
    static constexpr std::string_view kTail = "1001010010001101101010";

    // Head, then for each UTF-16 unit of `data` its binary digits left-padded to eight, then tail.
    static std::string StringToBinaryString(std::string_view data);
    // The text between the markers (which are skipped, not compared), or nothing when the middle
    // is not a whole number of eight-digit groups of "0" and "1". A text that happens to contain a
    // marker keeps it.
    static std::optional<std::string> BinaryStringToString(std::string_view rawData);

    static std::string IntToBinaryString(int num);
    static std::optional<int> BinaryStringToInt(std::string_view rawData);
};
