#pragma once

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Kinds of log line a caller may ask for; Assert and Exception lines are not written.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Typed log writer for debug lines: "<front text> : <value>" on the engine log at the level the
// caller names. A null value writes the label and " : " alone. Safe from any thread.
class LogExtension {
public:
    template <class T>
    static void Log(const T& n, std::string_view frontText, LogType logType = LogType::Log) {
        WriteLog(n, frontText, logType);
    }

    template <class T>
    static void WriteLog(const T& data, std::string_view frontText, LogType logType) {
        if (logType == LogType::Assert || logType == LogType::Exception) return;
        Write(frontText, ToText(data), logType);
    }

    // The text a value is logged with.
    template <class T>
    static std::string ToText(const T& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_array_v<T>) {
            return std::string(value);  // a literal: never null, so no check (which would warn)
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            return value ? std::string(value) : std::string();
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_enum_v<V>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (IsOptional<V>::value) {
            return value ? ToText(*value) : std::string();
        } else if constexpr (std::is_pointer_v<V> || IsSmartPointer<V>::value) {
            return value ? ToText(*value) : std::string();
        } else {
            return fmt::format("{}", value);
        }
    }

    // The line for an already formatted value.
    static void Write(std::string_view frontText, std::string_view valueText, LogType logType);

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsSmartPointer : std::false_type {};
    template <class T>
    struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
    template <class T, class D>
    struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
};
