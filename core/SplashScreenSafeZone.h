#pragma once

#include <vector>

#include "core/SplashAnchor.h"
#include "core/SplashWidget.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class InitSceneManager;

// The INIT scene's splash: writes the year and version lines, raises them above the unsafe bottom
// edge, fades the logo in over one second and then asks the scene manager for the title.
class SplashScreenSafeZone : public engine::Component {
public:
    void Start() override;

    // The year line's anchor and the version line's anchor.
    std::vector<engine::Ref<SplashAnchor>> uIAnchors;
    // The logo whose alpha drives the fade.
    engine::Ref<SplashWidget> logo;
    // Its text is a format with one placeholder for the year ("{0}").
    engine::Ref<SplashWidget> capyrightText;
    engine::Ref<SplashWidget> buildVersion;
    // When absent the splash neither fades nor moves on.
    engine::Ref<InitSceneManager> initSceneManager;
    // Fade clock in seconds.
    float time = 0;

private:
    engine::Routine Fade();
};
