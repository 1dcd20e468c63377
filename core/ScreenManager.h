#pragma once

#include "engine/Singleton.h"

// One per scene: decides how the UI root fits the screen and how much room the bars leave for a
// notch or a curved bottom edge, and drives the top banner.
class ScreenManager : public engine::Singleton<ScreenManager> {
public:
    void Start() override;
    // Decides the fit and the notch sizes for this scene.
    void SetScreen();

    // The sizes in force, in UI pixels; 0 until a tall screen sets them.
    int NotchTopSize = 0;
    int NotchBottomSize = 0;
    int NotchTopDummySize = 0;
    // Set once the fit has been decided in this scene.
    bool isSetScreen = false;
};
