/*
 * Joins label and value into one line and passes it to the engine log at the matching level.
 */
#include "core/LogExtension.h"

#include "engine/Log.h"

void LogExtension::Write(std::string_view frontText, std::string_view valueText, LogType logType) {
    std::string line;
    // The 3 is the length of " : ", so the appends need no regrowth.
    line.reserve(frontText.size() + 3 + valueText.size());
    line.append(frontText).append(" : ").append(valueText);
    switch (logType) {
        case LogType::Error:
            engine::Log::Error(line);
            break;
        case LogType::Warning:
            engine::Log::Warning(line);
            break;
        case LogType::Log:
            engine::Log::Info(line);
            break;
        case LogType::Assert:
        case LogType::Exception:
            break;
    }
}
