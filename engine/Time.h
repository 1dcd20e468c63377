#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Source of real seconds for the frame loop.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that only moves when told; tests step it by exactly representable amounts (0.125 s).
class ManualClock : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

// Frame time of the running engine. All values are seconds.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    // Scaled time since start, as of the start of this frame.
    static double GameTime();
    static double UnscaledTime();
    // Real time since start; keeps running while the app is in the background.
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    // The largest scaled delta one frame may advance (a long stall is not replayed as game time).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

struct TimeState {
    double lastReal = 0;
    double realtime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float smoothDelta = 0;
    float timeScale = 1;
    float maximumDelta = 1.0f / 3.0f;
    int frameCount = 0;
    bool started = false;

    void Advance(double now);
};

}  // namespace engine
