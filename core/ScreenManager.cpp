/*
 * Fits the UI root to the screen's shape, sets the room for a notch and keeps the banner in step
 * with BannerManager's flag. SetScreen does the first two in a fixed order: fit, notch sizes,
 * repositioning of the bars, banner set-up, anchors. Start calls it only if nobody has done so
 * before. Update then compares the wanted and the actual banner state on a timer.
 */
#include "core/ScreenManager.h"

#include <cmath>

#include "core/Advertisements.h"
#include "core/BannerManager.h"
#include "core/LogExtension.h"
#include "core/NotchRepositioner.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/gui/Anchor.h"
#include "engine/gui/Root.h"

void ScreenManager::Awake() {
    ClaimInstance();
}

void ScreenManager::Start() {
    if (!isSetScreen) SetScreen();
}

void ScreenManager::NotchOn() {
    NotchTopSize = Origin_NotchTopSize;
    NotchBottomSize = Origin_NotchBottomSize;
    NotchTopDummySize = Origin_NotchTopDummySize;
}

void ScreenManager::NotchOff() {
    NotchTopSize = 0;
    NotchBottomSize = 0;
    NotchTopDummySize = 0;
}

void ScreenManager::SetScreen() {
    isSetScreen = true;
    const engine::Vector2 screen = engine::Application::ScreenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    // The ratio and its thresholds in one type, so that a ratio of exactly 2.16 compares equal.
    const float ratio = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    LogExtension::Log(ratio, "ScreenRatio");
    LogExtension::Log(width, "Width");
    LogExtension::Log(height, "Height");

    // 1080 x 1920 has a ratio of about 1.78 and fits the width; 1536 x 2048 has 1.33 and fits the
    // height. A width of 0 gives ratio 0 and so fits the height too.
    const bool fitWidth = ratio >= 1.7f;
    if (auto* root = _uiRoot.get()) {
        root->SetFitWidth(fitWidth);
        root->SetFitHeight(!fitWidth);
    }
    // Clears first, so that a repeated call on a shorter screen keeps no old room. This also drops
    // what BannerAdOn added.
    NotchOff();
    _isNotchScreen = false;
    if (fitWidth && ratio > 2.16f) {
        _isNotchScreen = true;
        NotchOn();
        // Has to follow NotchOn, which would put 40 back over the 100. At 1080 x 2338 the ratio is
        // about 2.165, just past the limit.
        if (width == 1080 && height == 2338) NotchTopSize = Origin_NotchTopSize_IPhone_12_MINI;
        if (width == 828 && height == 1792) NotchTopSize = Origin_NotchTopSize_IPhone_11;
    }

    if (auto* e = engine::Engine::Current())
        if (auto* screenWithBars = e->FindObjectOfType<NotchRepositioner>())
            screenWithBars->RepositionUINotch();

    BannerManager::Init();
    // Comes last so that the anchors place themselves with the fit and the notch sizes already
    // decided.
    ResetAnchor();
}

void ScreenManager::ResetAnchor() {
    for (gui::Anchor* anchor : gui::Anchor::List())
        if (anchor->IsActiveAndEnabled()) anchor->runOnlyOnce = true;
}

void ScreenManager::Update() {
    _BannerElapsedTime += engine::Time::SmoothDeltaTime();
    if (BannerManager::_BannerOn) {
        // While the banner is wanted, the timer restarts at 0 and the check comes about every 0.5
        // seconds.
        if (_BannerElapsedTime >= 2 * _BannerElapsedTimeDelay) {
            if (!Advertisements::IsBannerShown()) Advertisements::ShowBanner();
            _BannerElapsedTime = 0;
        }
    } else if (_BannerElapsedTime >= _BannerElapsedTimeDelay) {
        if (Advertisements::IsBannerShown()) Advertisements::HideBanner();
        // Restarting at 0.125 instead of 0 makes the following checks come about 0.125 seconds
        // apart, so an unwanted banner is hidden sooner than a missing one is shown.
        _BannerElapsedTime = _BannerElapsedTimeDelay / 2;
    }
}

void ScreenManager::BannerAdOn() {
    const float dpi = screenDpi;
    LogExtension::Log(dpi, "DPI");
    float reference = _DPVALUE;
    if (dpi <= 120)
        reference *= 0.75f;
    else if (dpi <= 160)
        reference *= 1;
    else if (dpi <= 240)
        reference *= 1.5f;
    else if (dpi <= 320)
        reference *= 2;
    else if (dpi <= 480)
        reference *= 3;
    else if (dpi <= 640)
        reference *= 4;
    const float screenHeight = engine::Application::ScreenSize().y;
    // A density of 0 or less would break the division, so the height in pixels is used instead.
    const float a = dpi > 0 ? screenHeight / (dpi / reference) : screenHeight;
    LogExtension::Log(a, "DP");
    const float bannerHeight = a <= 400 ? 35.2f : (a <= 720 ? 55.0f : 99.0f);
    // Adds to the current size, so each further call makes the top room larger until SetScreen
    // sets it anew.
    NotchTopSize += BannerManager::DPToPixel(screenHeight, bannerHeight, reference, dpi);
}
