#pragma once

#include <string>

namespace engine {
class Engine;
}
namespace drive {
class DriveScript;
}

struct DriveRunOptions {
    bool window = false;  // shown in a window (else headless; pictures are drawn offscreen)
    int safeTop = 0, safeBottom = 0;
};

// Plays the script on the started client at the speed of a player (in a window) or as fast as the
// services keep up (headless), then returns the exit code: 0 when every step held, 1 with the
// failing line on stderr.
int RunDriveScript(engine::Engine& engine, const drive::DriveScript& script, const DriveRunOptions& options);
