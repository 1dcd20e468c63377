#pragma once

#include <string>

#include "core/LogExtension.h"

// Kinds of kept console message, as bits of the console's filter mask.
enum class TibLogType : int { LOG = 1, WARNING = 2, ERROR = 4, ELSE = 8 };

const char* TibLogTypeName(TibLogType type);

// One message kept by the debug console.
class Log {
public:
    TibLogType logType = TibLogType::ELSE;
    std::string condition;
    std::string stacktrace;
    // Inline colour markup put before the text when it is shown.
    std::string color = "[000000]";

    Log() = default;
    // From an engine log message: error -> ERROR, warning -> WARNING, anything else -> LOG.
    Log(std::string condition, std::string stacktrace, LogType type, std::string color);

    static TibLogType TypeOf(LogType type);
    // The text a row shows: the colour prefix, then the message.
    std::string Text() const { return color + condition; }
};
