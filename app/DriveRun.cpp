/*
 * Plays a drive script against a running engine and turns the outcome into an exit code. A window
 * is opened when one is to be shown or when the script takes pictures; its frame and screenshot
 * callbacks then go to the driver through the host.
 */
#include "app/DriveRun.h"

#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/backend/sdl/Window.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/Driver.h"
#include "engine/gui/Renderer.h"

namespace {
bool WantsPictures(const drive::DriveScript& script) {
    for (const auto& step : script.Steps())
        if (step.verb == drive::DriveScript::Step::Verb::Screenshot) return true;
    return false;
}
}  // namespace

int RunDriveScript(engine::Engine& engine, const drive::DriveScript& script, const DriveRunOptions& options) {
    std::unique_ptr<engine::sdl::Window> window;
    // A script with a screenshot step needs a window even when none is shown; it is then opened
    // offscreen.
    if (options.window || WantsPictures(script)) {
        engine::sdl::WindowOptions w;
        w.fixedCanvas = true;  // pictures at the design size, wherever the window is
        w.fitToDisplay = options.window;
        w.offscreen = !options.window;
        w.safeTop = options.safeTop;
        w.safeBottom = options.safeBottom;
        window = engine::sdl::Window::Open(w);
        if (!window) {
            std::fprintf(stderr, "diamond: --drive: no window for the pictures\n");
            return 1;
        }
        // Replaces the value main set from the command line, but only when a window was opened.
        engine.App().headless = !options.window;
    }
    drive::Host host;
    if (window) {
        // Both callbacks hold the window by reference, so it must outlive the run. Without a
        // window they stay unset.
        host.frame = [&] {
            window->PollEvents();
            // One step per picture, of fixed length: 60 frames make one second of engine time.
            engine.Step(1, 1.0 / 60.0);
            auto* renderer = gui::Renderer::Current();
            window->Present(renderer ? &renderer->LastDrawList() : nullptr);
        };
        host.screenshot = [&](const std::string& path) { return window->SaveScreenshot(path); };
    }
    drive::Driver driver(engine, host);
    // In a window the steps go at a person's pace; headless, as fast as the services answer.
    driver.SetPace(options.window ? 1.0 : 8.0);
    auto result = script.Run(driver);
    if (!result) {
        std::fprintf(stderr, "diamond: --drive: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
