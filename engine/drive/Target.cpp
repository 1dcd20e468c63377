/*
 * Reads and writes the three ways to name a target. The forms are tried in order: the "text:"
 * prefix, then two numbers around a comma, and whatever is left is a path.
 */
#include "engine/drive/Target.h"

#include <charconv>

namespace drive {

namespace {
// The whole string must be a number: "1.5x" and " 360" are refused, as from_chars skips no white
// space.
bool ToFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<Target> Target::Parse(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.starts_with("text:")) {
        if (s.size() == 5) return std::nullopt;
        return Text(std::string(s.substr(5)));
    }
    if (auto comma = s.find(','); comma != std::string_view::npos) {
        float x, y;
        // If either side is not a number, as in "A,B" or "1,2,3", the word is kept as a path.
        if (ToFloat(s.substr(0, comma), x) && ToFloat(s.substr(comma + 1), y)) return Point(x, y);
    }
    return Path(std::string(s));
}

std::string Target::Describe() const {
    switch (kind) {
        case Kind::Text:
            return "text:" + value;
        case Kind::Point: {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%g,%g", x, y);
            return buf;
        }
        case Kind::Path:
            break;
    }
    return value;
}

}  // namespace drive
