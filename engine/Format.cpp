/*
 * Turns numbers and composite format strings into text. FormatArgs scans the format and hands the
 * text between each pair of braces to Placeholder, which picks the argument, renders it through
 * FormatValue and pads it. Numeric arguments go on to NumberWithSpec, which chooses between a
 * lettered spec (Standard) and a digit pattern (Custom). Fixed-decimal output in both starts from
 * an unsigned digit string made by Digits, and the sign is put back afterwards. The helpers report
 * a bad spec by returning false, which the public functions turn into fallback text.
 */
#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace engine {
namespace {

// Caps the decimals of a custom pattern and the width of ZeroPad. Lettered specs meet the same
// bound by allowing at most two digits after the letter.
constexpr int kMaxPrecision = 99;
constexpr int kMaxAlignment = 10000;

// Writes the shortest text that reads back as the same float, then parses it as a double. A plain
// cast of 0.1f would give 0.10000000149011612 and show those extra digits; this gives 0.1.
double ShortestFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buffer, end, result);
    return result;
}

// `i` counts when isInt is true, `d` otherwise. Integers stay 64-bit so that large ones keep
// digits a double would lose beyond 2^53.
struct Number {
    bool isInt = true;
    std::int64_t i = 0;
    double d = 0;

    // signbit is also true for -0.0 and for values that later round to zero, so callers drop the
    // sign when the digits are all zero.
    bool Negative() const { return isInt ? i < 0 : std::signbit(d); }
    double AsDouble() const { return isInt ? static_cast<double>(i) : d; }
};

std::string Magnitude(std::int64_t v) {
    // The minimum int64 has no positive counterpart, so one is added before negating and again
    // after the cast to unsigned.
    std::uint64_t m = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    return std::to_string(m);
}

// Adds one unit in the last place of a decimal digit string ("1.99" -> "2.00", "99" -> "100").
void IncrementDigits(std::string& digits) {
    // Carries from the right: a 9 becomes 0 and passes the carry on, and the first lower digit
    // absorbs it and returns. The loop runs out only when every digit was 9.
    for (std::size_t k = digits.size(); k-- > 0;) {
        if (digits[k] == '.') continue;
        if (digits[k] < '9') {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| with exactly `decimals` decimals, midpoints away from zero. fmt writes exact digits well past
// the cut, far enough that a value just below a midpoint cannot show up as one.
std::string FixedDigits(double value, int decimals) {
    value = std::fabs(value);
    int extra = decimals + 20;
    std::string text = fmt::format("{:.{}f}", value, decimals + extra);
    std::size_t dot = text.find('.');
    std::size_t cut = dot + 1 + static_cast<std::size_t>(decimals);
    // The first dropped digit alone decides the rounding. 2.5 with 0 decimals is "2.500...", dot
    // is 1, cut is 2, the digit is 5, so "2" becomes "3". 1.005 with 2 decimals is stored slightly
    // lower, reads "1.00499..." and gives "1.00".
    bool up = text[cut] >= '5';
    text.resize(decimals == 0 ? dot : cut);
    if (up) IncrementDigits(text);
    return text;
}

// The number's digits (no sign) with `decimals` decimals, as "int.frac" or "int".
std::string Digits(const Number& n, int decimals) {
    if (n.isInt) {
        std::string text = Magnitude(n.i);
        if (decimals > 0) text += '.' + std::string(static_cast<std::size_t>(decimals), '0');
        return text;
    }
    return FixedDigits(n.d, decimals);
}

// Ignores the point, so "0.00" counts as zero. This keeps -0.001 at two decimals from printing as
// "-0.00".
bool AllZero(std::string_view digits) {
    for (char c : digits) {
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

std::string Group(std::string_view intDigits) {
    std::string out;
    std::size_t n = intDigits.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A comma goes in where the digits left are a multiple of three: "1234567" has n = 7, so
        // commas fall at k = 1 and k = 4, giving "1,234,567".
        if (k > 0 && (n - k) % 3 == 0) out += ',';
        out += intDigits[k];
    }
    return out;
}

// Sign, grouped integer part and decimals from a digit string.
std::string Assemble(const Number& n, std::string digits, bool group) {
    // Without a point, npos makes `intPart` the whole string; with one, `frac` keeps the point as
    // its first character.
    std::size_t dot = digits.find('.');
    std::string intPart = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : digits.substr(dot);
    std::string out = n.Negative() && !AllZero(digits) ? "-" : "";
    out += group ? Group(intPart) : intPart;
    out += frac;
    return out;
}

std::string NonFinite(double d) {
    if (std::isnan(d)) return "NaN";
    return d < 0 ? "-Infinity" : "Infinity";
}

std::string Default(const Number& n) {
    if (n.isInt) return std::to_string(n.i);
    if (!std::isfinite(n.d)) return NonFinite(n.d);
    // "{}" gives the shortest text that reads back as the same double; only the exponent letter is
    // changed, so 1e+20 becomes 1E+20.
    std::string text = fmt::format("{}", n.d);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `precision` is -1 when the spec gave none. An unknown letter, or D on a non-integer, returns
// false and leaves `out` untouched.
bool Standard(const Number& n, char letter, int precision, std::string& out) {
    bool hasPrecision = precision >= 0;
    switch (letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (!n.isInt && !std::isfinite(n.d)) {
                out = NonFinite(n.d);
                return true;
            }
            bool group = letter == 'N' || letter == 'n';
            out = Assemble(n, Digits(n, hasPrecision ? precision : 2), group);
            return true;
        }
        case 'D':
        case 'd': {
            if (!n.isInt) return false;
            std::string digits = Magnitude(n.i);
            // Padding is applied before the sign, so the precision counts digits only: -5 with D2
            // is "-05".
            if (hasPrecision && static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            out = (n.i < 0 ? "-" : "") + digits;
            return true;
        }
        case 'G':
        case 'g': {
            if (n.isInt || !std::isfinite(n.d) || precision <= 0) {
                out = Default(n);
                return true;
            }
            out = fmt::format("{:.{}G}", n.d, precision);
            return true;
        }
        default:
            return false;
    }
}

// A custom pattern: literal text, then a run of '0', '#', '.' and ',', then literal text.
bool Custom(const Number& n, std::string_view pattern, std::string& out) {
    std::string prefix, suffix, body;
    bool percent = false;
    bool seenBody = false, bodyDone = false;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        char c = pattern[k];
        if (c == ';') return false;  // sections are not supported
        bool bodyChar = c == '0' || c == '#' || c == '.' || c == ',';
        if (bodyChar) {
            if (bodyDone) return false;  // literal text between digit places
            seenBody = true;
            body += c;
            continue;
        }
        if (seenBody) bodyDone = true;
        std::string& literal = seenBody ? suffix : prefix;
        if (c == '%') {
            if (percent) return false;
            percent = true;
            literal += c;
        } else if (c == '\'' || c == '"') {
            // Quoted text is copied without its quotes, so it can hold '0' or '%' with no special
            // effect. An unclosed quote fails the pattern.
            std::size_t end = pattern.find(c, k + 1);
            if (end == std::string_view::npos) return false;
            literal.append(pattern.substr(k + 1, end - k - 1));
            k = end;
        } else if (c == '\\') {
            if (k + 1 >= pattern.size()) return false;
            literal += pattern[++k];
        } else {
            literal += c;
        }
    }
    if (body.find_first_of("0#") == std::string::npos) return false;

    std::size_t dot = body.find('.');
    std::string intPattern = body.substr(0, dot);
    std::string fracPattern = dot == std::string::npos ? std::string() : body.substr(dot + 1);
    if (fracPattern.find_first_of(".,") != std::string::npos) return false;

    // Commas right before the decimal point divide by a thousand each; others ask for grouping.
    int scaleDown = 0;
    // In "#,##0," the last comma is removed here and sets scaleDown to 1, while the inner one
    // stays and asks for grouping: 1234567 becomes 1234.567 and prints as "1,235".
    while (!intPattern.empty() && intPattern.back() == ',') {
        intPattern.pop_back();
        ++scaleDown;
    }
    bool group = intPattern.find(',') != std::string::npos;
    int minInt = 0;
    std::size_t firstZero = intPattern.find('0');
    if (firstZero != std::string::npos) {
        // Every place from the first '0' on is mandatory, even a later '#': "0##" gives minInt 3,
        // so 5 prints as "005".
        for (std::size_t k = firstZero; k < intPattern.size(); ++k) {
            if (intPattern[k] != ',') ++minInt;
        }
    }
    int maxDec = static_cast<int>(fracPattern.size());
    // Decimals up to the last '0' are mandatory, those after it optional. "0.0#" gives maxDec 2
    // and minDec 1, so 1.5 is first written "1.50" and then trimmed to "1.5".
    int minDec = static_cast<int>(fracPattern.find_last_of('0') + 1);  // npos + 1 == 0
    if (maxDec > kMaxPrecision) return false;

    Number value = n;
    // Only scaling moves an integer to double; otherwise it keeps its exact digits. 0.256 in "0%"
    // becomes 25.6 and prints as "26%".
    if (percent || scaleDown > 0) {
        double d = n.AsDouble();
        if (percent) d *= 100;
        for (int k = 0; k < scaleDown; ++k) d /= 1000;
        value = Number{false, 0, d};
    }
    if (!value.isInt && !std::isfinite(value.d)) {
        out = NonFinite(value.d);
        return true;
    }

    std::string digits = Digits(value, maxDec);
    std::size_t point = digits.find('.');
    std::string intDigits = digits.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : digits.substr(point + 1);
    while (static_cast<int>(frac.size()) > minDec && frac.back() == '0') frac.pop_back();
    // With no mandatory integer place a lone zero is dropped: 0.5 in "#.##" gives ".5".
    if (intDigits == "0" && minInt == 0) intDigits.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 12 in "0,000" becomes
    // "0012", then "0,012".
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');

    out.clear();
    // The sign goes ahead of the literal prefix, so -5 in "$0" is "-$5".
    if (value.Negative() && !AllZero(digits)) out += '-';
    out += prefix;
    out += group ? Group(intDigits) : intDigits;
    if (!frac.empty()) out += '.' + frac;
    out += suffix;
    return true;
}

bool NumberWithSpec(const Number& n, std::string_view pattern, std::string& out) {
    if (pattern.empty()) {
        out = Default(n);
        return true;
    }
    // A letter followed by nothing but digits is a lettered spec and never falls through to
    // Custom, even if the letter is unknown. Any other tail makes the letter literal text: 7 in
    // "Lv 0" is "Lv 7".
    if (IsAlpha(pattern[0])) {
        bool standard = true;
        for (char c : pattern.substr(1)) standard = standard && IsDigit(c);
        if (standard) {
            if (pattern.size() > 3) return false;  // precision beyond kMaxPrecision
            int precision = -1;
            if (pattern.size() > 1) std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), precision);
            return Standard(n, pattern[0], precision, out);
        }
    }
    return Custom(n, pattern, out);
}

// Only numbers look at the pattern, so "{0:F1}" with a string, character or bool still counts as
// filled.
bool FormatValue(const FormatArg& arg, std::string_view pattern, std::string& out) {
    switch (arg.kind()) {
        case FormatArg::Kind::String:
            out = arg.AsString();
            return true;
        case FormatArg::Kind::Char:
            out = std::string(1, static_cast<char>(arg.AsInt()));
            return true;
        case FormatArg::Kind::Bool:
            out = arg.AsInt() ? "True" : "False";
            return true;
        case FormatArg::Kind::Int:
            return NumberWithSpec(Number{true, arg.AsInt(), 0}, pattern, out);
        case FormatArg::Kind::Double:
            return NumberWithSpec(Number{false, 0, arg.AsDouble()}, pattern, out);
    }
    return false;
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so alignment pads by
        // code points, not bytes.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Takes at most six digits, which always fit in an int; a seventh fails the parse instead of being
// cut off. No sign is accepted, and `pos` ends just past the number.
bool ParseInt(std::string_view text, std::size_t& pos, int& value) {
    std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < 6) ++pos;
    if (pos == start || (pos < text.size() && IsDigit(text[pos]))) return false;
    std::from_chars(text.data() + start, text.data() + pos, value);
    return true;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Fills "index[,alignment][:pattern]" (the text between the braces).
bool Placeholder(std::string_view inner, std::span<const FormatArg> args, std::string& out) {
    std::size_t pos = 0;
    int index = 0;
    if (!ParseInt(inner, pos, index)) return false;
    SkipSpaces(inner, pos);
    int alignment = 0;
    if (pos < inner.size() && inner[pos] == ',') {
        ++pos;
        SkipSpaces(inner, pos);
        // A minus asks for left alignment and is consumed here because ParseInt reads digits only.
        bool left = pos < inner.size() && inner[pos] == '-';
        if (left) ++pos;
        if (!ParseInt(inner, pos, alignment) || alignment > kMaxAlignment) return false;
        if (left) alignment = -alignment;
        SkipSpaces(inner, pos);
    }
    std::string_view pattern;
    if (pos < inner.size()) {
        if (inner[pos] != ':') return false;
        pattern = inner.substr(pos + 1);
    }
    if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return false;

    // Built aside so that a failed spec leaves `out` as it was; FormatArgs then appends the raw
    // placeholder.
    std::string text;
    if (!FormatValue(args[static_cast<std::size_t>(index)], pattern, text)) return false;
    std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    std::size_t length = CodePoints(text);
    // Alignment is a minimum width: longer text is never cut.
    if (length < width) {
        std::string pad(width - length, ' ');
        text = alignment < 0 ? text + pad : pad + text;
    }
    out += text;
    return true;
}

}  // namespace

FormatArg::FormatArg(float value) : kind_(Kind::Double), double_(ShortestFloat(value)) {}

bool FormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    out.clear();
    bool ok = true;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            std::size_t close = format.find('}', i + 1);
            std::size_t reopen = format.find('{', i + 1);
            // In "{a {0}" the first brace meets another opening brace before a closing one, so it
            // stays as text and "{0}" is still filled. Since the first '}' ends a placeholder, a
            // pattern cannot contain one, even in quotes.
            if (close == std::string_view::npos || reopen < close) {
                out += c;  // unclosed: keep the brace as text
                ok = false;
                ++i;
                continue;
            }
            if (!Placeholder(format.substr(i + 1, close - i - 1), args, out)) {
                out.append(format.substr(i, close - i + 1));
                ok = false;
            }
            i = close + 1;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            out += c;  // a lone closing brace stays as text
            ok = false;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return ok;
}

std::string FormatNumber(std::int64_t value, std::string_view pattern) {
    std::string out;
    if (!NumberWithSpec(Number{true, value, 0}, pattern, out)) return std::to_string(value);
    return out;
}

std::string FormatNumber(double value, std::string_view pattern) {
    std::string out;
    Number n{false, 0, value};
    if (!NumberWithSpec(n, pattern, out)) return Default(n);
    return out;
}

std::string ZeroPad(std::int64_t value, int width) {
    // The width counts digits without the sign, so ZeroPad(-5, 2) is "-05". Zero or negative
    // widths add nothing.
    if (width > kMaxPrecision) width = kMaxPrecision;
    std::string digits = Magnitude(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
}

}  // namespace engine
