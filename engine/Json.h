#pragma once

// The one declarative JSON mapper for every record that crosses a file or the network.
//
//   struct Foo {
//       int a = 0;
//       std::optional<std::string> b;
//       std::vector<Bar> list;
//       DIAMOND_JSON(Foo, a, b, list)           // JSON names are the member names as written
//   };
//   struct Derived : Foo {
//       int c = 0;
//       DIAMOND_JSON_DERIVED(Derived, Foo, c)   // base members first, then its own
//   };
//   DIAMOND_JSON_NAMED(Foo, (a, "A"), b)        // a member may carry its own JSON name
//
// Writing: members in declaration order, every member written, empty optionals as null, enums as
// integers. Reading: exact key first, then the key ignoring ASCII case; unknown keys ignored; absent
// members keep their values; null leaves a string, list, map or record member as it is and empties an
// optional; a wrong type (or an integer out of the member's range) fails the whole read with a message
// naming the member path, e.g. "Runners[2].CurrentBase: expected integer", and leaves `out` untouched.
// Nothing here throws.
//
// Other types join by specialising engine::json::Mapper<T> with static Write and Read like the ones below.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A member of a record: its JSON name and its member pointer.
template <class C, class M>
struct Field {
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> MakeField(std::string_view name, M C::*member) {
    return Field<C, M>{name, member};
}

// Reaches a record's field list even when the record declares it in a private section.
struct Access {
    template <class T>
    static constexpr auto Fields() -> decltype(T::DiamondJsonFields()) {
        return T::DiamondJsonFields();
    }
};

template <class T>
concept Record = requires {
    Access::Fields<T>();
};

// Where a value sits in the document, built into text only when an error is reported.
struct Path {
    const Path* parent = nullptr;
    std::string_view name;  // member or map key
    std::size_t index = 0;
    enum class Kind { Root, Member, Index, Key } kind = Kind::Root;

    Path Member(std::string_view n) const { return Path{this, n, 0, Kind::Member}; }
    Path Index(std::size_t i) const { return Path{this, {}, i, Kind::Index}; }
    Path Key(std::string_view k) const { return Path{this, k, 0, Kind::Key}; }
    std::string ToString() const;
};

// Sets *error to "<path>: <what>" (or just <what> at the root) and returns false.
bool Fail(const Path& path, std::string_view what, std::string* error);

// Finds `name` in an object: the exact key first, then the key ignoring ASCII case.
template <class J>
typename J::const_iterator FindKey(const J& object, std::string_view name);

// Write(const T&) -> OrderedJson and Read(const Json&, T&, const Path&, std::string* error) -> bool.
template <class T, class Enable = void>
struct Mapper;

// Whether a null leaves the member as it is (strings, lists, maps, records: peers send null for
// "nothing"). Otherwise null goes to the type's mapper, which rejects it or, for optionals, empties.
template <class T>
inline constexpr bool kNullKeepsValue = false;

// ---- scalars -------------------------------------------------------------------------------------

template <>
struct Mapper<bool> {
    static OrderedJson Write(bool value) { return value; }
    static bool Read(const Json& j, bool& out, const Path& path, std::string* error) {
        if (!j.is_boolean()) return Fail(path, "expected boolean", error);
        out = j.get<bool>();
        return true;
    }
};

bool ReadInt64(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out, const Path& path,
               std::string* error);
bool ReadUInt64(const Json& j, std::uint64_t max, std::uint64_t& out, const Path& path, std::string* error);

template <class T>
struct Mapper<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static OrderedJson Write(T value) { return value; }
    static bool Read(const Json& j, T& out, const Path& path, std::string* error) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t v = 0;
            if (!ReadInt64(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v, path, error))
                return false;
            out = static_cast<T>(v);
        } else {
            std::uint64_t v = 0;
            if (!ReadUInt64(j, std::numeric_limits<T>::max(), v, path, error)) return false;
            out = static_cast<T>(v);
        }
        return true;
    }
};

// A float is written as its shortest decimal form (0.1f as 0.1, not 0.10000000149011612).
double FloatToJsonDouble(float value);

template <class T>
struct Mapper<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static OrderedJson Write(T value) {
        if constexpr (std::is_same_v<T, float>) {
            return FloatToJsonDouble(value);
        } else {
            return static_cast<double>(value);
        }
    }
    static bool Read(const Json& j, T& out, const Path& path, std::string* error) {
        if (!j.is_number()) return Fail(path, "expected number", error);
        double v = j.get<double>();
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return Fail(path, "number out of range", error);
        out = static_cast<T>(v);
        return true;
    }
};

template <class T>
struct Mapper<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static OrderedJson Write(T value) { return Mapper<U>::Write(static_cast<U>(value)); }
    static bool Read(const Json& j, T& out, const Path& path, std::string* error) {
        U v{};
        if (!Mapper<U>::Read(j, v, path, error)) return false;
        out = static_cast<T>(v);
        return true;
    }
};

template <>
inline constexpr bool kNullKeepsValue<std::string> = true;

template <>
struct Mapper<std::string> {
    static OrderedJson Write(const std::string& value) { return value; }
    static bool Read(const Json& j, std::string& out, const Path& path, std::string* error) {
        if (!j.is_string()) return Fail(path, "expected string", error);
        out = j.get_ref<const std::string&>();
        return true;
    }
};

// Raw JSON passes through as it stands (null included).
template <>
struct Mapper<Json> {
    static OrderedJson Write(const Json& value) { return OrderedJson(value); }
    static bool Read(const Json& j, Json& out, const Path&, std::string*) {
        out = j;
        return true;
    }
};

template <>
struct Mapper<OrderedJson> {
    static OrderedJson Write(const OrderedJson& value) { return value; }
    static bool Read(const Json& j, OrderedJson& out, const Path&, std::string*) {
        out = OrderedJson(j);
        return true;
    }
};

// ---- containers ----------------------------------------------------------------------------------

// Reads one value, honouring the null rules of its type.
template <class T>
bool ReadValue(const Json& j, T& out, const Path& path, std::string* error) {
    if (j.is_null() && kNullKeepsValue<T>) return true;
    return Mapper<T>::Read(j, out, path, error);
}

template <class T>
struct Mapper<std::optional<T>> {
    static OrderedJson Write(const std::optional<T>& value) {
        return value ? Mapper<T>::Write(*value) : OrderedJson(nullptr);
    }
    static bool Read(const Json& j, std::optional<T>& out, const Path& path, std::string* error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!ReadValue(j, value, path, error)) return false;
        out = std::move(value);
        return true;
    }
};

template <class T, class A>
inline constexpr bool kNullKeepsValue<std::vector<T, A>> = true;

template <class T, class A>
struct Mapper<std::vector<T, A>> {
    static OrderedJson Write(const std::vector<T, A>& value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& item : value) array.push_back(Mapper<T>::Write(item));
        return array;
    }
    static bool Read(const Json& j, std::vector<T, A>& out, const Path& path, std::string* error) {
        if (!j.is_array()) return Fail(path, "expected array", error);
        std::vector<T, A> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            if (!ReadValue(j[i], item, path.Index(i), error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <class T, class C, class A>
inline constexpr bool kNullKeepsValue<std::map<std::string, T, C, A>> = true;

template <class T, class C, class A>
struct Mapper<std::map<std::string, T, C, A>> {
    using Map = std::map<std::string, T, C, A>;
    static OrderedJson Write(const Map& value) {
        OrderedJson object = OrderedJson::object();
        for (const auto& [key, item] : value) object[key] = Mapper<T>::Write(item);
        return object;
    }
    static bool Read(const Json& j, Map& out, const Path& path, std::string* error) {
        if (!j.is_object()) return Fail(path, "expected object", error);
        Map items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            T item{};
            if (!ReadValue(it.value(), item, path.Key(it.key()), error)) return false;
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

// ---- records -------------------------------------------------------------------------------------

template <Record T>
inline constexpr bool kNullKeepsValue<T> = true;

template <Record T>
struct Mapper<T> {
    static OrderedJson Write(const T& value) {
        OrderedJson object = OrderedJson::object();
        std::apply(
            [&](const auto&... field) {
                ((object[std::string(field.name)] = WriteMember(value, field)), ...);
            },
            Access::Fields<T>());
        return object;
    }
    // Reads into `out` directly; the public entry points read into a copy so a failure changes nothing.
    static bool Read(const Json& j, T& out, const Path& path, std::string* error) {
        if (!j.is_object()) return Fail(path, "expected object", error);
        return std::apply(
            [&](const auto&... field) { return (ReadMember(j, out, field, path, error) && ...); },
            Access::Fields<T>());
    }

private:
    template <class C, class M>
    static OrderedJson WriteMember(const T& value, const Field<C, M>& field) {
        return Mapper<M>::Write(value.*(field.member));
    }
    template <class C, class M>
    static bool ReadMember(const Json& j, T& out, const Field<C, M>& field, const Path& path,
                           std::string* error) {
        auto it = FindKey(j, field.name);
        if (it == j.end()) return true;
        return ReadValue(*it, out.*(field.member), path.Member(field.name), error);
    }
};

// ---- entry points --------------------------------------------------------------------------------

template <class T>
OrderedJson ToJson(const T& value) {
    return Mapper<T>::Write(value);
}

template <class T>
bool FromJson(const Json& j, T& out, std::string* error = nullptr) {
    T value = out;
    if (!ReadValue(j, value, Path{}, error)) return false;
    out = std::move(value);
    return true;
}

template <class T>
bool FromJson(const OrderedJson& j, T& out, std::string* error = nullptr) {
    return FromJson(Json(j), out, error);
}

// Compact text; invalid UTF-8 in strings is replaced rather than thrown about.
std::string Dump(const OrderedJson& j);

// Parses text; on a syntax error returns false and sets *error.
bool Parse(std::string_view text, Json& out, std::string* error = nullptr);

template <class T>
std::string Write(const T& value) {
    return Dump(ToJson(value));
}

template <class T>
bool Read(std::string_view text, T& out, std::string* error = nullptr) {
    Json j;
    if (!Parse(text, j, error)) return false;
    return FromJson(j, out, error);
}

// ---- helpers -------------------------------------------------------------------------------------

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class J>
typename J::const_iterator FindKey(const J& object, std::string_view name) {
    auto exact = object.find(name);
    if (exact != object.end()) return exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsIgnoreCase(it.key(), name)) return it;
    }
    return object.end();
}

}  // namespace engine::json

// ---- declaration macros --------------------------------------------------------------------------

#define DIAMOND_JSON_EXPAND(...) DIAMOND_JSON_EXPAND3(DIAMOND_JSON_EXPAND3(DIAMOND_JSON_EXPAND3(__VA_ARGS__)))
#define DIAMOND_JSON_EXPAND3(...) \
    DIAMOND_JSON_EXPAND2(DIAMOND_JSON_EXPAND2(DIAMOND_JSON_EXPAND2(__VA_ARGS__)))
#define DIAMOND_JSON_EXPAND2(...) \
    DIAMOND_JSON_EXPAND1(DIAMOND_JSON_EXPAND1(DIAMOND_JSON_EXPAND1(__VA_ARGS__)))
#define DIAMOND_JSON_EXPAND1(...) \
    DIAMOND_JSON_EXPAND0(DIAMOND_JSON_EXPAND0(DIAMOND_JSON_EXPAND0(__VA_ARGS__)))
#define DIAMOND_JSON_EXPAND0(...) \
    DIAMOND_JSON_EXPANDX(DIAMOND_JSON_EXPANDX(DIAMOND_JSON_EXPANDX(__VA_ARGS__)))
#define DIAMOND_JSON_EXPANDX(...) __VA_ARGS__
#define DIAMOND_JSON_PARENS ()
#define DIAMOND_JSON_FOR_EACH(T, ...) \
    __VA_OPT__(DIAMOND_JSON_EXPAND(DIAMOND_JSON_FOR_EACH_STEP(T, __VA_ARGS__)))
#define DIAMOND_JSON_FOR_EACH_STEP(T, x, ...) \
    DIAMOND_JSON_FIELD(T, x) __VA_OPT__(, DIAMOND_JSON_FOR_EACH_AGAIN DIAMOND_JSON_PARENS(T, __VA_ARGS__))
#define DIAMOND_JSON_FOR_EACH_AGAIN() DIAMOND_JSON_FOR_EACH_STEP

// A field is either `member` or `(member, "JsonName")`.
#define DIAMOND_JSON_CAT(a, b) DIAMOND_JSON_CAT_I(a, b)
#define DIAMOND_JSON_CAT_I(a, b) a##b
#define DIAMOND_JSON_SECOND(a, b, ...) b
#define DIAMOND_JSON_IS_PROBE(...) DIAMOND_JSON_SECOND(__VA_ARGS__, 0, ~)
#define DIAMOND_JSON_PROBE() ~, 1
#define DIAMOND_JSON_PAREN_PROBE(...) DIAMOND_JSON_PROBE()
#define DIAMOND_JSON_IS_PAREN(x) DIAMOND_JSON_IS_PROBE(DIAMOND_JSON_PAREN_PROBE x)
#define DIAMOND_JSON_FIELD(T, x) DIAMOND_JSON_CAT(DIAMOND_JSON_FIELD_, DIAMOND_JSON_IS_PAREN(x))(T, x)
#define DIAMOND_JSON_FIELD_0(T, m) ::engine::json::MakeField(#m, &T::m)
#define DIAMOND_JSON_FIELD_1(T, p) DIAMOND_JSON_FIELD_PAIR(T, DIAMOND_JSON_STRIP p)
#define DIAMOND_JSON_STRIP(...) __VA_ARGS__
#define DIAMOND_JSON_FIELD_PAIR(T, ...) DIAMOND_JSON_FIELD_PAIR_I(T, __VA_ARGS__)
#define DIAMOND_JSON_FIELD_PAIR_I(T, m, name) ::engine::json::MakeField(name, &T::m)

// Declares the record's members for the mapper. Leaves the access level as it was.
#define DIAMOND_JSON(T, ...)                                           \
    friend struct ::engine::json::Access;                              \
    static constexpr auto DiamondJsonFields() {                        \
        return std::make_tuple(DIAMOND_JSON_FOR_EACH(T, __VA_ARGS__)); \
    }

#define DIAMOND_JSON_NAMED(T, ...) DIAMOND_JSON(T, __VA_ARGS__)

// A derived record: the base's members first, then its own.
#define DIAMOND_JSON_DERIVED(T, Base, ...)                                             \
    friend struct ::engine::json::Access;                                              \
    static constexpr auto DiamondJsonFields() {                                        \
        return std::tuple_cat(::engine::json::Access::Fields<Base>(),                  \
                              std::make_tuple(DIAMOND_JSON_FOR_EACH(T, __VA_ARGS__))); \
    }
