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

}  // namespace

TEST_F(CoreTest, SplashFadesInOverOneSecondAndTitleFollowsHalfASecondLater) {
    LevelManager::LoadLevel(S::INIT);
    float alphas[4] = {};
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(1, 0.25);
        alphas[frame] = Splash()->logo->color.a;
    }
    EXPECT_LT(alphas[0], alphas[1]);
    EXPECT_LT(alphas[1], alphas[2]);
    EXPECT_LT(alphas[2], 1.0f);
    EXPECT_EQ(alphas[3], 1.0f);  // the 4th frame: the clock has reached 1 s
    EXPECT_EQ(Splash()->capyrightText->color.a, 1.0f);
    EXPECT_EQ(Splash()->buildVersion->color.a, 1.0f);
    // Frame 5 sees the opaque logo and asks for the title; it is requested 0.5 s later (frame 7)
    // and built at the start of frame 8.
    engine.Step(3, 0.25);
    EXPECT_EQ(Active(), S::INIT);
    engine.Step(1, 0.25);
    EXPECT_EQ(Active(), S::TITLE);
}

TEST_F(CoreTest, SplashWritesTheYearAndVersionLinesAndRaisesTheAnchors) {
    struct Row {
        const char* name;
        float safeBottom;
        int notchBottom;
        int expectedOffset;
    };
    const Row rows[] = {
        {"safe area bottom edge wins", 34, 50, 34},
        {"no safe-area inset: the notch size", 0, 50, 50},
        {"neither", 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Engine fresh(std::make_unique<engine::ManualClock>());
        engine::Prefs::UseMemory();
        RegisterScenes(fresh.Scenes());
        engine::Application::SetScreen({720, 1280}, {0, row.safeBottom, 720, 1280 - row.safeBottom});
        int notch = row.notchBottom;
        RegisterInitWith(fresh.Scenes(), [notch](SplashScreenSafeZone&) {
            auto* screen = ScreenManager::Instance();
            screen->isSetScreen = true;
            screen->NotchBottomSize = notch;
        });
        LevelManager::LoadLevel(S::INIT);
        auto* splash = [] {
            engine::Engine::Current()->Step(1, 0.25);
            return Splash();
        }();
        ASSERT_EQ(splash->uIAnchors.size(), 2u);
        for (auto& anchor : splash->uIAnchors) {
            EXPECT_TRUE(anchor->Enabled());
            EXPECT_EQ(anchor->bottomOffset, row.expectedOffset);
        }
        EXPECT_EQ(splash->buildVersion->text, "1.4.1");
        EXPECT_EQ(splash->capyrightText->text,
                  engine::Format("\u00a9 {0} Diamond", engine::WallClock::LocalNow().Year()));
    }
}

TEST_F(CoreTest, SplashFitsTheScreenWhenNothingHasYet) {
    LevelManager::LoadLevel(S::INIT);
    engine.Step(1, 0.25);
    EXPECT_TRUE(ScreenManager::Instance()->isSetScreen);
}

TEST_F(CoreTest, SplashWithoutItsSceneManagerShowsTheLinesButNeverLeavesInit) {
    RegisterInitWith(engine.Scenes(), [](SplashScreenSafeZone& s) { s.initSceneManager = nullptr; });
    LevelManager::LoadLevel(S::INIT);
    engine.Step(40, 0.25);
    EXPECT_EQ(Active(), S::INIT);
    EXPECT_EQ(Splash()->logo->color.a, 0.0f);  // no fade
    EXPECT_EQ(Splash()->time, 0.0f);
    EXPECT_EQ(Splash()->buildVersion->text, "1.4.1");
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
                s.logo->color.a = 1;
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
