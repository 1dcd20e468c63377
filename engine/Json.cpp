/*
 * Holds the non-template half of the JSON mapper: error paths, range-checked integers, float
 * conversion, and the calls that turn text into a document and back. Both integer readers go
 * through ReadWhole, which reduces a number to a sign and a magnitude, and then apply the limits
 * of the target type. Failures go through Fail, which returns false so that callers can return its
 * result directly.
 */
#include "engine/Json.h"

#include <cstdio>

namespace engine::json {

std::string Path::ToString() const {
    // Recurses to the root first, so the text grows from the outermost step inward. The root adds
    // nothing, which is why a first member gets no leading dot. The parents are plain pointers, so
    // each must still be alive when this runs.
    std::string text = parent ? parent->ToString() : std::string();
    switch (kind) {
        case Kind::Root:
            break;
        case Kind::Member:
            if (!text.empty()) text += '.';
            text.append(name);
            break;
        case Kind::Index:
            text += '[';
            text += std::to_string(index);
            text += ']';
            break;
        case Kind::Key:
            text += "[\"";
            text.append(name);
            text += "\"]";
            break;
    }
    return text;
}

bool Fail(const Path& path, std::string_view what, std::string* error) {
    // Without an error string to fill, the path text is never built.
    if (error) {
        std::string where = path.ToString();
        *error = where.empty() ? std::string(what) : where + ": " + std::string(what);
    }
    return false;
}

namespace {

// An integral JSON number as a signed or unsigned 64-bit value. Floats count when their value is whole.
struct WholeNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

enum class NumberRead { Ok, NotInteger, OutOfRange };

NumberRead ReadWhole(const Json& j, WholeNumber& out) {
    // The unsigned test must come first: is_number_integer() is also true for unsigned values, and
    // those above the int64 maximum would not survive the signed read below.
    if (j.is_number_unsigned()) {
        out = {false, j.get<std::uint64_t>()};
        return NumberRead::Ok;
    }
    if (j.is_number_integer()) {
        std::int64_t v = j.get<std::int64_t>();
        if (v < 0) {
            // Adding 1 before negating avoids overflow at the lowest int64: -2^63 becomes 2^63 -
            // 1, and the final unsigned + 1 gives 2^63.
            out = {true, static_cast<std::uint64_t>(-(v + 1)) + 1};
        } else {
            out = {false, static_cast<std::uint64_t>(v)};
        }
        return NumberRead::Ok;
    }
    if (j.is_number_float()) {
        double v = j.get<double>();
        // 3.0 passes as 3, while 3.5, NaN and the infinities are not integers.
        if (!std::isfinite(v) || std::trunc(v) != v) return NumberRead::NotInteger;
        // 2^64 is exactly representable; anything at or beyond it cannot fit any member.
        if (std::fabs(v) >= 18446744073709551616.0) return NumberRead::OutOfRange;
        if (v < 0) {
            out = {true, static_cast<std::uint64_t>(-v)};
        } else {
            out = {false, static_cast<std::uint64_t>(v)};
        }
        return NumberRead::Ok;
    }
    return NumberRead::NotInteger;
}

}  // namespace

bool ReadInt64(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out, const Path& path,
               std::string* error) {
    WholeNumber n;
    switch (ReadWhole(j, n)) {
        case NumberRead::NotInteger:
            return Fail(path, "expected integer", error);
        case NumberRead::OutOfRange:
            return Fail(path, "integer out of range", error);
        case NumberRead::Ok:
            break;
    }
    // For an int8 target min is -128, so the limit is 128: -128 passes and -129 is refused.
    if (n.negative) {
        // -min as unsigned, without overflowing for the lowest int64.
        std::uint64_t limit = static_cast<std::uint64_t>(-(min + 1)) + 1;
        if (min >= 0 || n.magnitude > limit) return Fail(path, "integer out of range", error);
        // Negates in two steps because a magnitude of 2^63 does not fit in int64 until 1 is taken
        // off.
        out = n.magnitude == 0 ? 0 : -static_cast<std::int64_t>(n.magnitude - 1) - 1;
    } else {
        // The cast relies on max not being negative.
        if (n.magnitude > static_cast<std::uint64_t>(max)) return Fail(path, "integer out of range", error);
        out = static_cast<std::int64_t>(n.magnitude);
    }
    return true;
}

bool ReadUInt64(const Json& j, std::uint64_t max, std::uint64_t& out, const Path& path, std::string* error) {
    WholeNumber n;
    switch (ReadWhole(j, n)) {
        case NumberRead::NotInteger:
            return Fail(path, "expected integer", error);
        case NumberRead::OutOfRange:
            return Fail(path, "integer out of range", error);
        case NumberRead::Ok:
            break;
    }
    if ((n.negative && n.magnitude != 0) || n.magnitude > max)
        return Fail(path, "integer out of range", error);
    out = n.magnitude;
    return true;
}

// Goes through the shortest decimal text that identifies the float, then reads that text as a
// double: 0.1f becomes "0.1" and then 0.1. A plain cast would keep the float's rounding error
// visible in the output. NaN and infinities skip the text step.
double FloatToJsonDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double result = 0;
    auto parsed = std::from_chars(buffer, end, result);
    if (parsed.ec != std::errc()) return static_cast<double>(value);
    return result;
}

std::string Dump(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool Parse(std::string_view text, Json& out, std::string* error) {
    try {
        // The assignment happens only after parsing succeeds, so on a syntax error `out` keeps its
        // old value.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine::json
