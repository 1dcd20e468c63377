#pragma once

#include <functional>
#include <string_view>

// A stopwatch for timing log lines, one measurement at a time, shared by all callers. It measures
// wall time (not the frame clock) and writes whole milliseconds.
class Timer {
public:
    // Resets the started flag only; everything else is static.
    Timer();

    // Stops a running measurement and starts a new one.
    static void Start();
    // When started: writes "<ms>ms" to the log and clears the started flag; otherwise nothing.
    static void Stop();
    // The same with "<log> : <ms>ms".
    static void Stop(std::string_view log);
    // Times one action and writes "<lambdaName> : <ms>ms"; the started flag is left as it is.
    static void TimeCheck(std::string_view lambdaName, const std::function<void()>& action);

    static bool IsCheckStarted();
};
