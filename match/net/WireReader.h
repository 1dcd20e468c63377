#pragma once

// Reads a record straight from JSON text, without building a document first. It takes only the plain
// forms that peers send: keys spelled as the members are, each once; strings of printable ASCII
// without escapes; numbers that fit the member; no leftovers after the object. Whatever it reads gives
// what engine::json::Read gives. Anything else (escapes, non-ASCII text, a key in another case, a
// repeated key, a wrong type, a syntax error) it declines without deciding: the caller then takes the
// document reader, whose answer and error text stand.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace match::net {

namespace wire {

// The bytes a plain string holds as they stand: printable ASCII but the quote and the backslash.
inline constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The text being read. Every step returns false to decline.
class Cursor {
public:
    explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool AtEnd() {
        SkipSpace();
        return p_ == end_;
    }
    // The next byte after white space, or 0 at the end.
    char Peek() {
        SkipSpace();
        return p_ < end_ ? *p_ : '\0';
    }
    bool Consume(char c) {
        if (Peek() != c) return false;
        ++p_;
        return true;
    }
    bool Literal(std::string_view word) {
        SkipSpace();
        if (static_cast<std::size_t>(end_ - p_) < word.size() || !SameBytes(p_, word.data(), word.size()))
            return false;
        p_ += word.size();
        return true;
    }
    // A string of printable ASCII without escapes.
    bool String(std::string_view& out) {
        if (!Consume('"')) return false;
        const char* start = p_;
        while (p_ < end_ && kPlainByte[static_cast<unsigned char>(*p_)]) ++p_;
        if (p_ == end_ || *p_ != '"') return false;
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
    }
    // The key `quoted` (its name in quotes) when it comes next, followed by its colon.
    bool Key(std::string_view quoted) {
        SkipSpace();
        if (static_cast<std::size_t>(end_ - p_) < quoted.size() ||
            !SameBytes(p_, quoted.data(), quoted.size()))
            return false;
        const char* at = p_;
        p_ += quoted.size();
        if (Consume(':')) return true;
        p_ = at;
        return false;
    }
    // A number in the JSON grammar; `whole` when it has neither fraction nor exponent.
    bool Number(std::string_view& out, bool& whole) {
        SkipSpace();
        const char* start = p_;
        whole = true;
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ < end_ && *p_ == '0') {
            ++p_;
        } else if (!Digits()) {
            return false;
        }
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (!Digits()) return false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
        }
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return true;
    }
    // Any value, checked and thrown away.
    bool Skip(int depth = 0) {
        if (depth > 64) return false;
        std::string_view text;
        bool whole = false;
        switch (Peek()) {
            case '"':
                return String(text);
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            case '[':
                ++p_;
                if (Consume(']')) return true;
                do {
                    if (!Skip(depth + 1)) return false;
                } while (Consume(','));
                return Consume(']');
            case '{':
                ++p_;
                if (Consume('}')) return true;
                do {
                    if (!String(text) || !Consume(':') || !Skip(depth + 1)) return false;
                } while (Consume(','));
                return Consume('}');
            default:
                // The document reader refuses a number beyond the range of a double, even one it would
                // throw away.
                return Number(text, whole) && FitsDouble(text);
        }
    }

private:
    // Short keys compared in place, eight bytes at a time.
    static bool SameBytes(const char* a, const char* b, std::size_t n) {
        for (; n >= 8; a += 8, b += 8, n -= 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            if (x != y) return false;
        }
        for (; n > 0; ++a, ++b, --n) {
            if (*a != *b) return false;
        }
        return true;
    }
    static bool FitsDouble(std::string_view number) {
        double value = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        return ec == std::errc() && end == number.data() + number.size();
    }
    bool Digits() {
        const char* start = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ > start;
    }

    const char* p_;
    const char* end_;
};

template <class T>
struct IsOptionalType : std::false_type {};
template <class T>
struct IsOptionalType<std::optional<T>> : std::true_type {};

template <class T>
struct IsVectorType : std::false_type {};
template <class T, class A>
struct IsVectorType<std::vector<T, A>> : std::true_type {};

template <class T>
bool ReadInto(Cursor& in, T& out);

template <class T>
bool ReadRecord(Cursor& in, T& out);

// One value, with the null rules of the document reader: null leaves strings, lists and records as
// they are and empties an optional; a null for anything else is a type error there.
template <class T>
bool ReadNullable(Cursor& in, T& out) {
    if (in.Peek() == 'n') {
        if (!in.Literal("null")) return false;
        if constexpr (IsOptionalType<T>::value) {
            out.reset();
            return true;
        } else {
            return engine::json::kNullKeepsValue<T>;
        }
    }
    return ReadInto(in, out);
}

template <class T>
bool ReadInto(Cursor& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (in.Peek() == 't') {
            if (!in.Literal("true")) return false;
            out = true;
            return true;
        }
        if (!in.Literal("false")) return false;
        out = false;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        if (!ReadInto(in, value)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::string_view text;
        bool whole = false;
        if (!in.Number(text, whole) || !whole) return false;
        if constexpr (std::is_unsigned_v<T>) {
            if (text.front() == '-') return false;
        }
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        out = value;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        std::string_view text;
        bool whole = false;
        if (!in.Number(text, whole)) return false;
        double value = 0;
        if (whole) {
            // A whole number is an integer to the document reader, then converted: "-0" is 0, not -0.
            std::int64_t integer = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), integer);
            if (ec != std::errc() || end != text.data() + text.size()) return false;
            value = static_cast<double>(integer);
        } else {
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size()) return false;
        }
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (!in.String(text)) return false;
        out.assign(text);
        return true;
    } else if constexpr (IsOptionalType<T>::value) {
        typename T::value_type value{};
        if (!ReadNullable(in, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVectorType<T>::value) {
        if (!in.Consume('[')) return false;
        T items;
        if (!in.Consume(']')) {
            do {
                typename T::value_type item{};
                if (!ReadNullable(in, item)) return false;
                items.push_back(std::move(item));
            } while (in.Consume(','));
            if (!in.Consume(']')) return false;
        }
        out = std::move(items);
        return true;
    } else if constexpr (engine::json::Record<T>) {
        return ReadRecord(in, out);
    } else {
        // Raw documents, maps and types with a mapper of their own are left to the document reader.
        return false;
    }
}

// A record's members by name, and a reader for each.
template <class T>
struct RecordTable {
    using Reader = bool (*)(Cursor&, T&);
    static constexpr auto kFields = engine::json::Access::Fields<T>();
    static constexpr std::size_t kCount = std::tuple_size_v<decltype(kFields)>;

    template <std::size_t I>
    static bool ReadMember(Cursor& in, T& out) {
        return ReadNullable(in, out.*(std::get<I>(kFields).member));
    }
    template <std::size_t... I>
    static constexpr std::array<std::string_view, kCount> Names(std::index_sequence<I...>) {
        return {std::get<I>(kFields).name...};
    }
    template <std::size_t... I>
    static constexpr std::array<Reader, kCount> Readers(std::index_sequence<I...>) {
        return {&ReadMember<I>...};
    }
    static constexpr auto kNames = Names(std::make_index_sequence<kCount>());
    static constexpr auto kReaders = Readers(std::make_index_sequence<kCount>());
    // Each name in quotes, as it stands in the text.
    static const std::array<std::string, kCount>& Quoted() {
        static const auto quoted = [] {
            std::array<std::string, kCount> q;
            for (std::size_t i = 0; i < kCount; ++i) q[i] = "\"" + std::string(kNames[i]) + "\"";
            return q;
        }();
        return quoted;
    }
};

template <class T>
bool ReadRecord(Cursor& in, T& out) {
    using Table = RecordTable<T>;
    if constexpr (Table::kCount > 64) {
        return false;
    } else {
        if (!in.Consume('{')) return false;
        if (in.Consume('}')) return true;
        const auto& quoted = Table::Quoted();
        std::uint64_t seen = 0;
        std::size_t hint = 0;  // members usually come in their declared order
        do {
            std::size_t index = Table::kCount;
            std::string_view key;
            if (hint < Table::kCount && in.Key(quoted[hint])) {
                index = hint;
            } else {
                if (!in.String(key) || !in.Consume(':')) return false;
                for (std::size_t i = 0; i < Table::kCount; ++i) {
                    if (Table::kNames[i] == key) {
                        index = i;
                        break;
                    }
                }
            }
            if (index == Table::kCount) {
                // An unknown key is skipped, unless it names a member in another case.
                for (auto name : Table::kNames) {
                    if (engine::json::EqualsIgnoreCase(name, key)) return false;
                }
                if (!in.Skip()) return false;
                continue;
            }
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (seen & bit) return false;
            seen |= bit;
            hint = index + 1;
            if (!Table::kReaders[index](in, out)) return false;
        } while (in.Consume(','));
        return in.Consume('}');
    }
}

}  // namespace wire

// Reads `text` into `out` when it takes the plain forms above; false (and `out` untouched) declines.
template <class T>
bool TryReadWire(std::string_view text, T& out) {
    wire::Cursor in(text);
    T value = out;
    if (!wire::ReadNullable(in, value) || !in.AtEnd()) return false;
    out = std::move(value);
    return true;
}

}  // namespace match::net
