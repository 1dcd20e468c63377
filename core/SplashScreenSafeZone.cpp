#include "core/SplashScreenSafeZone.h"

#include <algorithm>

#include "core/Build.h"
#include "core/InitSceneManager.h"
#include "core/ScreenManager.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

void SplashScreenSafeZone::Start() {
    if (capyrightText)
        capyrightText->text = engine::Format(capyrightText->text, engine::WallClock::LocalNow().Year());
    if (buildVersion) buildVersion->text = Build::CLIENT_VER;

    auto* screen = ScreenManager::Instance();
    if (screen && !screen->isSetScreen) screen->SetScreen();

    auto safeBottom = static_cast<int>(engine::Application::SafeArea().y);
    int offset = safeBottom != 0 ? safeBottom : (screen ? screen->NotchBottomSize : 0);
    for (auto& anchor : uIAnchors) {
        if (!anchor) continue;
        anchor->bottomOffset = offset;
        anchor->SetEnabled(true);
    }

    if (initSceneManager) StartRoutine(Fade());
}

engine::Routine SplashScreenSafeZone::Fade() {
    while (true) {
        if (!logo || logo->color.a >= 1) {
            if (initSceneManager) initSceneManager->LoadScene();
            co_return;
        }
        time += engine::Time::DeltaTime();
        float t = std::clamp(time, 0.0f, 1.0f);
        float from = logo->color.a + 0.001f;
        // At the end of the clock the logo is fully opaque, whatever rounding the steps left.
        float alpha = t >= 1 ? 1.0f : from + (1.0f - from) * t;
        engine::Color c = logo->color;
        c.a = alpha;
        logo->color = c;
        if (capyrightText) capyrightText->color = c;
        if (buildVersion) buildVersion->color = c;
        co_await engine::NextFrame();
    }
}
