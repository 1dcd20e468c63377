/*
 * Turns clock readings into frame deltas and running totals. Advance updates the TimeState once
 * per frame, and the static accessors read that state from the current engine.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void TimeState::Advance(double now) {
    if (!started) {
        started = true;
        // The first call measures from itself, so the first frame has a delta of 0.
        lastReal = now;
    }
    double real = std::max(0.0, now - lastReal);
    lastReal = now;
    realtime = now;
    unscaledDelta = static_cast<float>(real);
    unscaledTime += real;
    // The cap applies before the scale: with a cap of 0.25 and a scale of 0.5, a 2 s stall adds
    // 0.125 to gameTime but 2 to unscaledTime.
    double scaled = std::min<double>(real, maximumDelta) * timeScale;
    delta = static_cast<float>(scaled);
    gameTime += scaled;
    smoothDelta = frameCount == 0 ? delta : smoothDelta + (delta - smoothDelta) * 0.2f;
    ++frameCount;
}

static TimeState& T() { return Engine::Current()->TimeData(); }

float Time::DeltaTime() { return T().delta; }
float Time::UnscaledDeltaTime() { return T().unscaledDelta; }
float Time::SmoothDeltaTime() { return T().smoothDelta; }
double Time::GameTime() { return T().gameTime; }
double Time::UnscaledTime() { return T().unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current()->GetClock().Now(); }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
int Time::FrameCount() { return T().frameCount; }
float Time::MaximumDeltaTime() { return T().maximumDelta; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDelta = seconds; }

}  // namespace engine
