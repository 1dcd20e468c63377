#pragma once

// Composite formats as the game's texts write them: "{0}", "{1:F1}", "{0:N0}", "{0:D2}", "{0:#,##0}",
// "{0:0.00}", "{0,5}" (alignment), "{{" and "}}" for literal braces.
//
// Standard specs (letter and optional precision, any case): F fixed decimals (default 2), N fixed with
// thousands separators (default 2), D integer zero-padded to the precision (integers only), G general.
// Custom specs use '0' (digit, padded), '#' (digit if needed), '.' (decimal point), ',' between digit
// places (thousands separators), '%' (times 100), with literal text before or after the digits.
// Midpoints round away from zero ("{0:F0}" of 2.5 is "3"). Strings ignore the pattern.
//
// A placeholder that cannot be filled (index beyond the arguments, malformed, or an unknown pattern) is left
// in the text as written; nothing throws. TryFormat reports whether every placeholder was filled, for
// callers that fall back to the raw text.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format. Holds a view of string arguments: use only within the call.
class FormatArg {
public:
    enum class Kind { Int, Double, String, Bool, Char };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
        : kind_(Kind::Int), int_(static_cast<std::int64_t>(value)) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(float value);  // as its shortest decimal form: 0.1f is 0.1
    FormatArg(bool value) : kind_(Kind::Bool), int_(value ? 1 : 0) {}
    FormatArg(char value) : kind_(Kind::Char), int_(static_cast<unsigned char>(value)) {}
    FormatArg(std::string_view value) : kind_(Kind::String), string_(value) {}
    FormatArg(const char* value) : kind_(Kind::String), string_(value ? value : "") {}
    FormatArg(const std::string& value) : kind_(Kind::String), string_(value) {}

    Kind kind() const { return kind_; }
    std::int64_t AsInt() const { return int_; }
    double AsDouble() const { return double_; }
    std::string_view AsString() const { return string_; }

private:
    Kind kind_ = Kind::Int;
    std::int64_t int_ = 0;
    double double_ = 0;
    std::string_view string_;
};

// Formats into `out`; returns false when any placeholder was left unfilled.
bool FormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... A>
bool TryFormat(std::string& out, std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatArgs(out, format, list);
}

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    std::string out;
    TryFormat(out, format, args...);
    return out;
}

// One value in a pattern as it would follow the colon ("#,##0", "F1", "00"); a bad pattern gives the plain
// number.
std::string FormatNumber(std::int64_t value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);

// The value with at least `width` digits, zero-padded after any sign: ZeroPad(5, 2) is "05".
std::string ZeroPad(std::int64_t value, int width);

}  // namespace engine
