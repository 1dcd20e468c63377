// The window's floor: the client's window and frame loop (events, the engine's frame, the draw
// list, the present, audio open) with an empty scene, at the client's 60 frames a second. The
// window figures quote its main thread's CPU share as the anchor of the idle lobby's. Runs the
// frames given as its one argument, or until it is closed (or sent SIGTERM).
#include <cstdlib>
#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/Run.h"
#include "engine/gui/Renderer.h"

int main(int argc, char** argv) {
    engine::Engine eng(std::make_unique<engine::RealClock>());
    engine::Application::SetTargetFrameRate(60);
    gui::Renderer::Get();  // the draw phase builds its (empty) list every frame, as in the client
    engine::sdl::RunOptions run;
    run.frames = argc > 1 ? std::atoi(argv[1]) : -1;
    return engine::sdl::Run(eng, run);
}
