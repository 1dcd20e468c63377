#include <functional>
#include <string>

#include "CoreFixture.h"
#include "core/InitSceneManager.h"
#include "core/LogoSceneManager.h"
#include "core/ScreenManager.h"
#include "core/SplashScreenSafeZone.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/WallClock.h"
#include "engine/gui/Label.h"
#include "engine/gui/Root.h"
#include "engine/gui/Texture.h"

using coretest::CoreTest;
using engine::GameObject;
using S = LevelManager::SCENE;

namespace {

SplashScreenSafeZone* Splash() {
    return engine::Engine::Current()->FindObjectOfType<SplashScreenSafeZone>();
}

// The INIT scene as registered, then changed the way a different editor set-up would be.
void RegisterInitWith(engine::SceneManager& scenes, std::function<void(SplashScreenSafeZone&)> change) {
    scenes.Register(static_cast<int>(S::INIT), "INIT", [change] {
        BuildInitScene();
        change(*Splash());
    });
}

// The logo is the packaged title logo at its own size, not an empty widget.
void ExpectTitleLogo(gui::Widget* widget) {
    auto* logo = dynamic_cast<gui::Texture*>(widget);
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->TextureWidth(), 0);
    EXPECT_EQ(logo->Width(), logo->TextureWidth());
    EXPECT_EQ(logo->Height(), logo->TextureHeight());
}

}  // namespace

TEST_F(CoreTest, SplashFadesInOverOneSecondAndTitleFollowsHalfASecondLater) {
    LevelManager::LoadLevel(S::INIT);
    float alphas[4] = {};
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(1, 0.25);
        alphas[frame] = Splash()->logo->Alpha();
    }
    EXPECT_LT(alphas[0], alphas[1]);
    EXPECT_LT(alphas[1], alphas[2]);
    EXPECT_LT(alphas[2], 1.0f);
    EXPECT_EQ(alphas[3], 1.0f);  // the 4th frame: the clock has reached 1 s
    EXPECT_EQ(Splash()->capyrightText->Alpha(), 1.0f);
    EXPECT_EQ(Splash()->buildVersion->Alpha(), 1.0f);
    // Frame 5 sees the opaque logo and asks for the title; it is requested 0.5 s later (frame 7)
    // and built at the start of frame 8.
    engine.Step(3, 0.25);
    EXPECT_EQ(Active(), S::INIT);
    engine.Step(1, 0.25);
    EXPECT_EQ(Active(), S::TITLE);
}

TEST_F(CoreTest, SplashWritesTheYearAndVersionLinesAndRaisesTheAnchors) {
    // The offset is in UI units; the raise is how far above the screen's bottom edge the anchor
    // sits, in screen pixels. On the small screen one screen pixel is two UI units.
    struct Row {
        const char* name;
        engine::Vector2 screen;
        float safeBottom;
        int notchBottom;
        float expectedOffset;
        float expectedRaise;
    };
    const Row rows[] = {
        {"safe area bottom edge wins", {720, 1280}, 34, 50, 34, 34},
        {"no safe-area inset: the notch size", {720, 1280}, 0, 50, 50, 50},
        {"neither", {720, 1280}, 0, 0, 0, 0},
        {"a small screen's inset is cleared in screen pixels", {360, 640}, 17, 0, 34, 17},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Engine fresh(std::make_unique<engine::ManualClock>());
        engine::Prefs::UseMemory();
        RegisterScenes(fresh.Scenes());
        engine::Application::SetScreen(row.screen,
                                       {0, row.safeBottom, row.screen.x, row.screen.y - row.safeBottom});
        int notch = row.notchBottom;
        RegisterInitWith(fresh.Scenes(), [notch](SplashScreenSafeZone&) {
            auto* screen = ScreenManager::Instance();
            screen->isSetScreen = true;
            screen->NotchBottomSize = notch;
        });
        LevelManager::LoadLevel(S::INIT);
        fresh.Step(1, 0.25);
        auto* splash = Splash();
        ASSERT_EQ(splash->uIAnchors.size(), 2u);
        for (auto& anchor : splash->uIAnchors) {
            EXPECT_TRUE(anchor->Enabled());
            EXPECT_FLOAT_EQ(anchor->pixelOffset.y, row.expectedOffset);
        }
        EXPECT_EQ(splash->buildVersion->Text(), "1.4.1");
        EXPECT_EQ(splash->capyrightText->Text(),
                  engine::Format("\u00a9 {0} Diamond", engine::WallClock::LocalNow().Year()));
        // The anchors place themselves at their first update, and the lines ride above them.
        fresh.Step(1, 0.25);
        for (auto& anchor : splash->uIAnchors)
            EXPECT_NEAR(anchor->transform().Position().y, row.expectedRaise, 0.01f);
        for (gui::Label* line : {splash->capyrightText.get(), splash->buildVersion.get()})
            EXPECT_GT(line->WorldCorners()[0].y, row.expectedRaise);
    }
}

TEST_F(CoreTest, SplashDrawsTheLogoAndBothLinesOnceFadedIn) {
    LevelManager::LoadLevel(S::INIT);
    engine.Step(4, 0.25);
    auto* splash = Splash();
    ExpectTitleLogo(splash->logo.get());
    for (gui::Widget* w : {splash->logo.get(), static_cast<gui::Widget*>(splash->capyrightText.get()),
                           static_cast<gui::Widget*>(splash->buildVersion.get())}) {
        SCOPED_TRACE(w->gameObject()->Name());
        EXPECT_NE(gui::Root::Find(w->gameObject()), nullptr);
        EXPECT_TRUE(w->IsVisible());
    }
    // The lines stay below the logo.
    EXPECT_LT(splash->capyrightText->WorldCorners()[1].y, splash->logo->WorldCorners()[0].y);
}

TEST_F(CoreTest, TitleShowsTheLogoCentredAboveItsLoadingText) {
    LevelManager::LoadLevel(S::TITLE);
    engine.Step(2, 0.25);
    ASSERT_EQ(Active(), S::TITLE);
    gui::Texture* logo = nullptr;
    for (gui::Texture* t : engine.FindObjectsOfType<gui::Texture>())
        if (t->gameObject()->Name() == "Logo") logo = t;
    ASSERT_NE(logo, nullptr);
    ExpectTitleLogo(logo);
    EXPECT_TRUE(logo->IsVisible());
    auto c = logo->WorldCorners();
    engine::Vector2 screen = engine::Application::ScreenSize();
    EXPECT_NEAR((c[0].x + c[2].x) / 2, screen.x / 2, 0.5f);
    EXPECT_GT((c[0].y + c[2].y) / 2, screen.y / 2);
}

// The scene's screen manager would fit the screen as it starts; held back here, the splash fits it
// itself, once, and the manager then leaves that fit alone. A fit already made is not made again.
TEST_F(CoreTest, SplashFitsTheScreenWhenNothingHasYet) {
    for (bool fittedBefore : {false, true}) {
        SCOPED_TRACE(fittedBefore ? "already fitted" : "not fitted yet");
        engine::Engine fresh(std::make_unique<engine::ManualClock>());
        engine::Prefs::UseMemory();
        RegisterScenes(fresh.Scenes());
        RegisterInitWith(fresh.Scenes(), [fittedBefore](SplashScreenSafeZone&) {
            ScreenManager* screen = ScreenManager::Instance();
            screen->SetEnabled(false);
            screen->isSetScreen = fittedBefore;
        });
        coretest::LogCapture log;
        LevelManager::LoadLevel(S::INIT);
        fresh.Step(1, 0.25);
        ASSERT_NE(ScreenManager::Instance(), nullptr);
        EXPECT_TRUE(ScreenManager::Instance()->isSetScreen);
        ScreenManager::Instance()->SetEnabled(true);
        fresh.Step(1, 0.25);
        int fits = 0;
        for (const auto& line : log.Lines()) fits += line.text.find("ScreenRatio") != std::string::npos;
        EXPECT_EQ(fits, fittedBefore ? 0 : 1);
    }
}

TEST_F(CoreTest, SplashWithoutItsSceneManagerShowsTheLinesButNeverLeavesInit) {
    RegisterInitWith(engine.Scenes(), [](SplashScreenSafeZone& s) { s.initSceneManager = nullptr; });
    LevelManager::LoadLevel(S::INIT);
    engine.Step(40, 0.25);
    EXPECT_EQ(Active(), S::INIT);
    EXPECT_EQ(Splash()->logo->Alpha(), 0.0f);  // no fade
    EXPECT_EQ(Splash()->time, 0.0f);
    EXPECT_EQ(Splash()->buildVersion->Text(), "1.4.1");
}

TEST_F(CoreTest, OpaqueOrMissingLogoGoesStraightToTheHalfSecondWait) {
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "no logo" : "opaque logo");
        engine::Engine fresh(std::make_unique<engine::ManualClock>());
        engine::Prefs::UseMemory();
        RegisterScenes(fresh.Scenes());
        RegisterInitWith(fresh.Scenes(), [remove](SplashScreenSafeZone& s) {
            if (remove)
                s.logo = nullptr;
            else
                s.logo->SetAlpha(1);
        });
        LevelManager::LoadLevel(S::INIT);
        // Frame 1 asks at once; 0.5 s later (frame 3) the title is requested; frame 4 builds it.
        fresh.Step(3, 0.25);
        EXPECT_EQ(Active(), S::INIT);
        fresh.Step(1, 0.25);
        EXPECT_EQ(Active(), S::TITLE);
    }
}

TEST_F(CoreTest, InitSceneManagerLoadsTheTitleOnceWhenAskedTwice) {
    int titleLoads = 0;
    engine.Scenes().AddSceneLoadedListener(
        [&](int index) { titleLoads += index == static_cast<int>(S::TITLE); });
    LevelManager::LoadLevel(S::INIT);
    engine.Step(1, 0.125);
    InitSceneManager::Instance()->LoadScene();
    engine.Step(1, 0.125);
    InitSceneManager::Instance()->LoadScene();  // the game-server client asking too
    engine.Step(20, 0.125);
    EXPECT_EQ(Active(), S::TITLE);
    EXPECT_EQ(titleLoads, 1);
}

TEST_F(CoreTest, LogoSceneGoesToTheTitleAfterTwoSeconds) {
    engine.Scenes().Register(
        9, "LOGO", [] { GameObject::Create("LogoSceneManager")->AddComponent<LogoSceneManager>(); });
    engine::SceneManager::LoadScene(9);
    engine.Step(1, 0.25);  // Start: the 2 s wait begins at 0.25
    engine.Step(7, 0.25);  // 2.0 s: not yet 2 s since
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 9);
    engine.Step(2, 0.25);  // 2.25 s: requested; built the frame after
    EXPECT_EQ(Active(), S::TITLE);
    EXPECT_EQ(LogoSceneManager::Instance(), nullptr);
}
