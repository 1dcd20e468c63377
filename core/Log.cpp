/*
 * Converts engine log kinds into the console's filter bits and builds the kept messages from them.
 * The constructor maps the kind through TypeOf, so a stored message carries a single bit.
 */
#include "core/Log.h"

const char* TibLogTypeName(TibLogType type) {
    switch (type) {
        case TibLogType::LOG:
            return "LOG";
        case TibLogType::WARNING:
            return "WARNING";
        case TibLogType::ERROR:
            return "ERROR";
        case TibLogType::ELSE:
            return "ELSE";
    }
    // Reached by a value that is no single enumerator, such as the combined mask 3 (LOG and
    // WARNING).
    return "ELSE";
}

TibLogType Log::TypeOf(LogType type) {
    switch (type) {
        case LogType::Error:
            return TibLogType::ERROR;
        case LogType::Warning:
            return TibLogType::WARNING;
        case LogType::Assert:
        case LogType::Log:
        case LogType::Exception:
            return TibLogType::LOG;
    }
    return TibLogType::LOG;
}

Log::Log(std::string condition_, std::string stacktrace_, LogType type, std::string color_)
    : logType(TypeOf(type)),
      condition(std::move(condition_)),
      stacktrace(std::move(stacktrace_)),
      color(std::move(color_)) {}
