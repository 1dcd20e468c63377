/*
 * Converts bytes to and from padded base64, and offers a SHA-256 digest and a comparison for
 * tokens. Encoding and decoding both pass through a 24-bit integer that holds three bytes or four
 * 6-bit digits.
 */
#include "platform/Codec.h"

#include "platform/SigV4.h"

#include <openssl/crypto.h>

namespace platform {
namespace {

const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of `kAlphabet`, so the two must keep the same order. '=' gives -1 too; the decoder
// handles padding itself.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the unsigned casts, a byte above 127 could be sign-extended and spoil the higher
        // digits.
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    std::size_t rest = bytes.size() - i;
    // One byte fills two digits and two bytes fill three; '=' pads to four. "M" (77) gives digits
    // 19 and 16, so "TQ==", and "Ma" gives "TWE=".
    if (rest == 1) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int a = Value(text[i]), b = Value(text[i + 1]);
        if (a < 0 || b < 0) return std::nullopt;
        char c3 = text[i + 2], c4 = text[i + 3];
        // -2 marks padding, accepted only in the last group, and -1 marks a bad character. The
        // check below also rejects "TQ=A", where a digit follows padding.
        int c = c3 == '=' && last ? -2 : Value(c3);
        int d = c4 == '=' && last ? -2 : Value(c4);
        if (c == -1 || d == -1 || (c == -2 && d != -2)) return std::nullopt;
        unsigned v = (static_cast<unsigned>(a) << 18) | (static_cast<unsigned>(b) << 12);
        if (c >= 0) v |= static_cast<unsigned>(c) << 6;
        if (d >= 0) v |= static_cast<unsigned>(d);
        out.push_back(static_cast<char>((v >> 16) & 255));
        if (c >= 0) out.push_back(static_cast<char>((v >> 8) & 255));
        if (d >= 0) out.push_back(static_cast<char>(v & 255));
    }
    return out;
}

std::string Sha256Hex(std::string_view bytes) {
    return sigv4::Sha256Hex(bytes);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Unequal lengths return at once, so the length is not hidden, only the content.
    if (a.size() != b.size()) return false;
    // An empty view may hold a null pointer, so it is not passed to CRYPTO_memcmp.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace platform
