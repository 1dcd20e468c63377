#pragma once

#include "engine/Routine.h"
#include "engine/Singleton.h"

// Manager of a logo scene that no scene list holds: when such a scene starts it moves on to the
// title after 2 s. While it lives the version check does nothing.
class LogoSceneManager : public engine::Singleton<LogoSceneManager> {
public:
    void Start() override;
    // Loads TITLE after 2 s of game time.
    void LoadScene();

private:
    engine::Routine LoadTitleAfterDelay();
};
