#pragma once

// Writes a record straight to compact JSON text, without building a document first: the same bytes
// as engine::json::Write (members in declaration order, every member, empty optionals as null,
// enumerations as integers, floats in their shortest decimal form). Every message of a match is
// written this way, so a tree per message would cost more than the game itself.

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Json.h"

namespace match::net {

namespace wire {

// A string as JSON text. Printable ASCII goes out as it stands, the quote and the backslash escaped;
// anything else that needs escaping or a check of its UTF-8 takes the document writer's path, so both
// always agree.
inline void AppendString(std::string& out, std::string_view text) {
    static constexpr auto kPrintable = [] {
        std::array<bool, 256> printable{};
        for (int c = 0x20; c < 0x7F; ++c) printable[static_cast<std::size_t>(c)] = true;
        return printable;
    }();
    std::size_t escapes = 0;
    for (unsigned char c : text) {
        if (!kPrintable[c]) {
            out += engine::json::Dump(engine::json::OrderedJson(std::string(text)));
            return;
        }
        escapes += c == '"' || c == '\\';
    }
    const std::size_t at = out.size();
    out.resize(at + text.size() + escapes + 2);
    char* p = out.data() + at;
    *p++ = '"';
    if (escapes == 0) {
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    } else {
        for (char c : text) {
            if (c == '"' || c == '\\') *p++ = '\\';
            *p++ = c;
        }
    }
    *p = '"';
}

inline void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null", 4);
        return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

template <class T>
void AppendValue(std::string& out, const T& value);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// What goes before each member's value: `{"First":` for the first, `,"Next":` for the others.
template <class T>
const auto& MemberPrefixes() {
    static const auto prefixes = [] {
        constexpr auto fields = engine::json::Access::Fields<T>();
        std::array<std::string, std::tuple_size_v<decltype(fields)>> all;
        std::size_t i = 0;
        std::apply(
            [&](const auto&... field) {
                ((all[i] = (i == 0 ? "{" : ","), AppendString(all[i], field.name), all[i] += ':', ++i), ...);
            },
            fields);
        return all;
    }();
    return prefixes;
}

template <class T>
void AppendRecord(std::string& out, const T& value) {
    const auto& prefixes = MemberPrefixes<T>();
    if constexpr (std::tuple_size_v<std::decay_t<decltype(prefixes)>> == 0) {
        out += "{}";
    } else {
        std::size_t i = 0;
        std::apply(
            [&](const auto&... field) {
                ((out += prefixes[i++], AppendValue(out, value.*(field.member))), ...);
            },
            engine::json::Access::Fields<T>());
        out += '}';
    }
}

template <class T>
void AppendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value)
            out.append("true", 4);
        else
            out.append("false", 5);
    } else if constexpr (std::is_enum_v<T>) {
        AppendValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendDouble(out, engine::json::FloatToJsonDouble(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            AppendValue(out, *value);
        else
            out.append("null", 4);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            AppendValue(out, value[i]);
        }
        out += ']';
    } else if constexpr (IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            AppendValue(out, item);
        }
        out += '}';
    } else if constexpr (engine::json::Record<T>) {
        AppendRecord(out, value);
    } else {
        // Raw documents and types with a mapper of their own.
        out += engine::json::Dump(engine::json::Mapper<T>::Write(value));
    }
}

}  // namespace wire

// The record as compact JSON text, byte for byte what engine::json::Write gives.
template <class T>
std::string WriteWire(const T& value) {
    std::string out;
    out.reserve(256);
    wire::AppendValue(out, value);
    return out;
}

}  // namespace match::net
