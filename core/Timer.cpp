/*
 * Keeps one start point and one started flag for the whole process, read from the steady clock so
 * that a change of the system time cannot bend a measurement. Start overwrites both; either Stop
 * reports and clears the flag, so a second Stop writes nothing.
 */
#include "core/Timer.h"

#include <chrono>
#include <string>

#include "engine/Log.h"

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_started;
bool g_isCheckStarted = false;

long long ElapsedMs(Clock::time_point since) {
    // The cast cuts the fraction off: 1.9 ms is reported as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}
}  // namespace

Timer::Timer() {
    g_isCheckStarted = false;
}

void Timer::Start() {
    g_started = Clock::now();
    g_isCheckStarted = true;
}

void Timer::Stop() {
    if (!g_isCheckStarted) return;
    engine::Log::Info(std::to_string(ElapsedMs(g_started)) + "ms");
    g_isCheckStarted = false;
}

void Timer::Stop(std::string_view log) {
    if (!g_isCheckStarted) return;
    engine::Log::Info(std::string(log) + " : " + std::to_string(ElapsedMs(g_started)) + "ms");
    g_isCheckStarted = false;
}

void Timer::TimeCheck(std::string_view lambdaName, const std::function<void()>& action) {
    auto started = Clock::now();
    if (action) action();
    engine::Log::Info(std::string(lambdaName) + " : " + std::to_string(ElapsedMs(started)) + "ms");
}

bool Timer::IsCheckStarted() {
    return g_isCheckStarted;
}
