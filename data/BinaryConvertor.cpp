/*
 * Turns text into a string of '0' and '1' characters between two fixed markers, and back. The int
 * functions go through the text functions, so a number is coded as its decimal digits, not as its
 * bits. Decoding gives nothing for malformed input and does not throw.
 */
#include "data/BinaryConvertor.h"

#include <charconv>

#include "data/Utf16.h"

std::string BinaryConvertor::StringToBinaryString(std::string_view data) {
    const std::u16string units = Utf8ToUtf16(data);
    std::string out;
    out.reserve(kHead.size() + kTail.size() + 8 * units.size());
    out += kHead;
    for (char16_t unit : units) {
        // Eight digits are the minimum; a unit above 0xFF takes as many as its highest set bit
        // needs, so 0x0141 takes nine.
        int width = 8;
        while (width < 16 && (unit >> width) != 0) ++width;
        for (int bit = width - 1; bit >= 0; --bit) out += ((unit >> bit) & 1) ? '1' : '0';
    }
    out += kTail;
    return out;
}

std::optional<std::string> BinaryConvertor::BinaryStringToString(std::string_view rawData) {
    const std::size_t markers = kHead.size() + kTail.size();
    // Without this check the unsigned subtraction below would wrap around.
    if (rawData.size() < markers) return std::nullopt;
    const std::string_view body = rawData.substr(kHead.size(), rawData.size() - markers);
    if (body.size() % 8 != 0) return std::nullopt;
    std::string out;
    out.reserve(body.size() / 8);
    for (std::size_t i = 0; i < body.size(); i += 8) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            const char c = body[i + k];
            if (c != '0' && c != '1') return std::nullopt;
            value = (value << 1) | static_cast<unsigned>(c - '0');
        }
        out += static_cast<char>(value);
    }
    return out;
}

std::string BinaryConvertor::IntToBinaryString(int num) {
    return StringToBinaryString(std::to_string(num));
}

std::optional<int> BinaryConvertor::BinaryStringToInt(std::string_view rawData) {
    auto text = BinaryStringToString(rawData);
    if (!text) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12a".
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}
