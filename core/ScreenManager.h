#pragma once

#include "engine/Singleton.h"

namespace gui {
class Root;
}

// One per scene: decides how the UI root fits the screen and how much room the bars leave for a
// notch or a curved bottom edge, and shows or hides the top banner at a fixed cadence. A second
// manager in the same scene removes itself.
class ScreenManager : public engine::Singleton<ScreenManager> {
public:
    static constexpr int Origin_NotchTopSize = 40;
    static constexpr int Origin_NotchBottomSize = 50;
    static constexpr int Origin_NotchTopDummySize = 70;
    static constexpr int Origin_NotchTopSize_IPhone_12_MINI = 100;
    static constexpr int Origin_NotchTopSize_IPhone_11 = 100;
    // The baseline screen density.
    static constexpr float _DPVALUE = 160;
    static constexpr float _BannerElapsedTimeDelay = 0.25f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Fits the UI root to the width (tall screens) or the height, sets the notch room of very tall
    // screens, lets the screen move its bars, and sets up the banner.
    void SetScreen();
    void NotchOn();
    void NotchOff();
    // Every active anchor of the scene places itself once more and then stays.
    void ResetAnchor();
    // Adds the height of an adaptive top banner to the top room.
    void BannerAdOn();
    bool IsNotchScreen() const { return _isNotchScreen; }

    // The sizes in force, in UI pixels; 0 until a tall screen sets them.
    int NotchTopSize = 0;
    int NotchBottomSize = 0;
    int NotchTopDummySize = 0;
    // Set once the fit has been decided in this scene.
    bool isSetScreen = false;
    // The scene's UI root; the scene builder sets it.
    engine::Ref<gui::Root> _uiRoot;
    // The screen's density in dots per inch; the platform layer sets it where it knows it.
    float screenDpi = _DPVALUE;
    float _BannerElapsedTime = 0;

private:
    bool _isNotchScreen = false;
};
