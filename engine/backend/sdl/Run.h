#pragma once

#include <string>

#include "engine/backend/sdl/Window.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct RunOptions {
    WindowOptions window;
    int frames = -1;         // quit after this many frames; -1 until the application quits
    std::string screenshot;  // write the last frame here as a PNG
    bool audio = true;       // open the sound device (installs SdlAudio as engine::Audio)
};

// Runs the engine in a window: events, one frame, the draw list drawn, paced at the target
// frame rate (60 when unset). On a manual clock each frame advances it by 1/60 s and nothing
// waits, so a screenshot after N frames is the same every run. Returns the exit code: 0, or 1
// when no window could be opened or the screenshot could not be written.
int Run(Engine& engine, const RunOptions& options);

}  // namespace engine::sdl
