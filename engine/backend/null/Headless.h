#pragma once

namespace engine {
class Engine;
}

namespace engine::headless {

// Runs the engine without a window: `frames` frames (-1 until the application quits). On a
// manual clock every frame advances it by 1/60 s at once; on a real clock frames are paced at the
// target frame rate. Returns the process exit code.
int Run(Engine& engine, int frames);

}  // namespace engine::headless
