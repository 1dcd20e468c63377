#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/gui/Anchor.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"

class InitSceneManager;

// The INIT scene's splash: writes the year and version lines, raises them above the unsafe bottom
// edge, fades the logo in over one second and then asks the scene manager for the title.
class SplashScreenSafeZone : public engine::Component {
public:
    void Start() override;

    // The year line's anchor and the version line's anchor; they start disabled and the splash
    // enables them once their offset is set.
    std::vector<engine::Ref<gui::Anchor>> uIAnchors;
    // The logo whose alpha drives the fade.
    engine::Ref<gui::Widget> logo;
    // Its text is a format with one placeholder for the year ("{0}").
    engine::Ref<gui::Label> capyrightText;
    engine::Ref<gui::Label> buildVersion;
    // When absent the splash neither fades nor moves on.
    engine::Ref<InitSceneManager> initSceneManager;
    // Fade clock in seconds.
    float time = 0;

private:
    engine::Routine Fade();
};
