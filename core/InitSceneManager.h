#pragma once

#include "engine/Routine.h"
#include "engine/Singleton.h"

// The INIT scene's own manager: keeps the screen awake, asks for 60 frames per second, and moves on
// to the title once the splash has faded in. Dies with its scene.
class InitSceneManager : public engine::Singleton<InitSceneManager> {
public:
    void Awake() override;
    // Loads TITLE after 0.5 s of game time. A call while that wait runs adds nothing, so the
    // splash and the game-server client asking in turn load the title once.
    void LoadScene();

private:
    engine::Routine LoadTitleAfterDelay();
    engine::RoutineHandle loading_;
};
