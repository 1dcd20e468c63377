/*
 * Checks, splits and rejoins paths of the database tree, and looks up JSON nodes by them.
 * Splitting passes each non-empty segment through the key check, which in turn needs well-formed
 * UTF-8, and the node lookup follows a list of such segments. The functions keep no state and
 * report bad input through their return value.
 */
#include "platform/DatabasePath.h"

#include <charconv>

namespace platform {
namespace {

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned min = 0, cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1, min = 0x80, cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, min = 0x800, cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before text[i + k] could read past
        // it.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Rejects overlong forms, surrogates and values past U+10FFFF. C3 A9 gives 0xE9 and
        // passes; C0 80 gives 0, below the two-byte minimum of 0x80, and fails.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool IsValidDatabaseKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxDatabaseKeyBytes || !IsUtf8(key)) return false;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) return false;
        if (c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
    }
    return true;
}

std::optional<std::vector<std::string>> SplitDatabasePath(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    // `<=` gives the last segment its turn even when it is empty; end is then the size, so start
    // passes it and the loop stops. "a//b/" gives a and b.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (!segment.empty()) {
            if (!IsValidDatabaseKey(segment)) return std::nullopt;
            segments.emplace_back(segment);
            // Tested after adding, so 32 segments pass and the 33rd fails.
            if (segments.size() > kMaxDatabaseDepth) return std::nullopt;
        }
        start = end + 1;
    }
    return segments;
}

std::string JoinDatabasePath(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& s : segments) {
        if (!out.empty()) out.push_back('/');
        out += s;
    }
    return out;
}

bool HasOnlyValidKeys(const nlohmann::json& value, std::string* bad) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!IsValidDatabaseKey(key)) {
                if (bad) *bad = key.substr(0, 64);
                return false;
            }
            if (!HasOnlyValidKeys(child, bad)) return false;
        }
    } else if (value.is_array()) {
        for (const auto& child : value) {
            if (!HasOnlyValidKeys(child, bad)) return false;
        }
    }
    return true;
}

const nlohmann::json* FindDatabaseNode(const nlohmann::json& root, const std::vector<std::string>& path) {
    const nlohmann::json* node = &root;
    for (const auto& key : path) {
        if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            std::size_t index = 0;
            // The whole key must be digits: "1x" leaves p short of the end, "-1" does not parse as
            // an unsigned index, and a number too large sets ec.
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            if (ec != std::errc() || p != key.data() + key.size() || index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
    }
    return node;
}

}  // namespace platform
