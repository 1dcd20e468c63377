/*
 * Turns the wish for a banner into show and hide calls on Advertisements, and converts a height in
 * dp to pixels of a fixed-height layout.
 */
#include "core/BannerManager.h"

#include "core/Advertisements.h"
#include "core/LevelManager.h"
#include "core/LobbySceneManager.h"
#include "core/ScreenManager.h"
#include "engine/Application.h"

void BannerManager::Init() {
    // Cleared in every scene, even one where neither branch below touches the ads.
    _BannerOn = false;
    const auto scene = LevelManager::ActiveScene();
    if (scene == LevelManager::SCENE::GAMEPLAY || scene == LevelManager::SCENE::REPLAY) {
        Advertisements::HideBanner();
    } else if (LobbySceneManager::Instance()) {
        Advertisements::Initialize();
        Advertisements::HideBanner();
    }
}

void BannerManager::SetBanner(bool value) {
    _BannerOn = value;
    if (value)
        Advertisements::ShowBanner();
    else
        Advertisements::HideBanner();
}

int BannerManager::DPToPixel(float fFixedResoulutionHeight, float fdpHeight, float dpvalue, float density) {
    // A negative density asks for the default, which is the _DPVALUE constant while no
    // ScreenManager exists.
    if (density < 0)
        density = ScreenManager::Instance() ? ScreenManager::Instance()->screenDpi : ScreenManager::_DPVALUE;
    const float screenHeight = engine::Application::ScreenSize().y;
    if (screenHeight <= 0 || dpvalue <= 0) return 0;
    // Density 320, fixed height 1280, screen height 2560, dpvalue 160 and 50 dp give 320 x 1280 /
    // 2560 / 160 x 50 = 50.
    return static_cast<int>(density * fFixedResoulutionHeight / screenHeight / dpvalue * fdpHeight);
}
