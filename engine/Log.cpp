/*
 * Sends each log line to standard error, if echo and level allow, and then to every registered
 * listener. All settings and listeners live in one shared state, and a single mutex covers every
 * access to it.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Ordered by id, so listeners are called in the order they were added.
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "info";
}

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The copy gives fprintf a terminated string and listeners the std::string they expect.
    std::string line(text);
    std::lock_guard lock(s.mutex);
    // Lower numbers are more severe: at Warning (1), errors (0) print and info (2) does not.
    // Listeners get the line either way.
    if (s.echo && static_cast<int>(level) <= static_cast<int>(s.echoLevel)) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    }
    for (auto& [id, listener] : s.listeners) listener(level, line);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    // Waits for a Write in progress, so once this returns the listener is not called again.
    // Calling it from inside a listener would lock the same non-recursive mutex twice.
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echoLevel = level;
}

void Log::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

}  // namespace engine
