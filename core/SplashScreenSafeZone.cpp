#include "core/SplashScreenSafeZone.h"

#include <algorithm>

#include "core/Build.h"
#include "core/InitSceneManager.h"
#include "core/ScreenManager.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/gui/Root.h"

void SplashScreenSafeZone::Start() {
    if (capyrightText)
        capyrightText->SetText(engine::Format(capyrightText->Text(), engine::WallClock::LocalNow().Year()));
    if (buildVersion) buildVersion->SetText(Build::CLIENT_VER);

    auto* screen = ScreenManager::Instance();
    if (screen && !screen->isSetScreen) screen->SetScreen();

    // The safe area is in screen pixels and the anchor's offset in UI units, so the inset is
    // scaled by the root above the anchor: the line then clears the unsafe edge at any screen
    // size. The notch room is already in UI units.
    auto safeBottom = static_cast<int>(engine::Application::SafeArea().y);
    for (auto& anchor : uIAnchors) {
        if (!anchor) continue;
        float offset = safeBottom != 0 ? safeBottom * gui::Root::GetPixelSizeAdjustment(anchor->gameObject())
                                       : static_cast<float>(screen ? screen->NotchBottomSize : 0);
        anchor->pixelOffset.y = offset;
        anchor->SetEnabled(true);
    }

    if (initSceneManager) StartRoutine(Fade());
}

engine::Routine SplashScreenSafeZone::Fade() {
    while (true) {
        if (!logo || logo->Alpha() >= 1) {
            if (initSceneManager) initSceneManager->LoadScene();
            co_return;
        }
        time += engine::Time::DeltaTime();
        float t = std::clamp(time, 0.0f, 1.0f);
        float from = logo->Alpha() + 0.001f;
        // At the end of the clock the logo is fully opaque, whatever rounding the steps left; the
        // 0.001 nudge may carry the last steps past 1, and an alpha is never above it.
        float alpha = t >= 1 ? 1.0f : std::min(1.0f, from + (1.0f - from) * t);
        engine::Color c = logo->GetColor();
        c.a = alpha;
        logo->SetColor(c);
        if (capyrightText) capyrightText->SetColor(c);
        if (buildVersion) buildVersion->SetColor(c);
        co_await engine::NextFrame();
    }
}
