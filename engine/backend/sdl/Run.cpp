/*
 * Drives the engine's main loop behind an SDL window. Each pass polls events, advances the engine,
 * then presents the draw list held by the current renderer. Sound is optional: without a device
 * the loop runs on in silence. The statistics, the screenshot and the return of the earlier audio
 * output follow the loop, while the window still exists.
 */
#include "engine/backend/sdl/Run.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/gui/Renderer.h"

namespace engine::sdl {

int Run(Engine& engine, const RunOptions& o) {
    auto window = Window::Open(o.window);
    if (!window) return 1;
    std::unique_ptr<Audio> previousAudio;
    bool audio = false;
    if (o.audio) {
        if (auto out = SdlAudio::Open()) {
            previousAudio = Audio::Install(std::move(out));
            audio = true;
        }
    }
    engine.App().headless = false;
    const bool manual = engine.Manual() != nullptr;
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        if (window->Minimised()) fps = std::min(fps, 10);  // in the background: keep time, spare the machine
        auto start = std::chrono::steady_clock::now();
        window->PollEvents();
        if (manual)
            engine.Step(1, 1.0 / 60.0);
        else
            engine.Frame();
        auto* renderer = gui::Renderer::Current();
        window->Present(renderer ? &renderer->LastDrawList() : nullptr);
        // Checked after Present, so the frame in which the application quits is still shown.
        if (engine.App().quitRequested) break;
        // Waiting until a point counted from the frame's start takes its own work off the pause:
        // at 60 fps, 5 ms of work leaves about 11.7 ms.
        if (!manual) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
    }
    const Window::Stats stats = window->FrameStats();
    const Vector2 canvas = window->CanvasSize();
    // Average part of the canvas redrawn per drawn frame: 10 frames of 100 x 100 with 50000 pixels
    // in all give 50.
    const double share = stats.drawn > 0 ? 100.0 * static_cast<double>(stats.pixels) /
                                               (static_cast<double>(stats.drawn) * canvas.x * canvas.y)
                                         : 0.0;
    Log::Info("Window: " + std::to_string(stats.drawn + stats.kept) + " frames, " +
              std::to_string(stats.drawn) + " drawn (" +
              std::to_string(static_cast<int>(std::lround(share))) + " % of the canvas each), " +
              std::to_string(stats.kept) + " kept on screen unchanged, " + std::to_string(stats.uploads) +
              " texture uploads");
    int rc = 0;
    if (!o.screenshot.empty() && !window->SaveScreenshot(o.screenshot)) rc = 1;
    if (audio) Audio::Install(std::move(previousAudio));
    return rc;
}

}  // namespace engine::sdl
