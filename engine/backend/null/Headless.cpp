/*
 * Drives the engine in a plain loop, one step or frame per pass, until the count runs out or
 * quitting is requested.
 */
#include "engine/backend/null/Headless.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"

namespace engine::headless {

int Run(Engine& engine, int frames) {
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        auto start = std::chrono::steady_clock::now();
        if (engine.Manual())
            engine.Step(1, 1.0 / 60.0);
        else
            engine.Frame();
        if (engine.App().quitRequested) break;
        // Measured from the frame's start, so work counts towards the interval: at 50 fps, 5 ms of
        // work leaves 15 ms.
        if (!engine.Manual()) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
    }
    return 0;
}

}  // namespace engine::headless
