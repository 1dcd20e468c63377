#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2 };

// The engine log. Thread-safe: worker threads may log; listeners run on the logging thread,
// under the log's lock, so they must not log themselves.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Error(std::string_view text);
    static void Warning(std::string_view text);
    static void Info(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines at or below this level also go to standard error (Info by default; tests may lower it).
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool on);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
