/*
 * Checks which tip picture the loading screen shows and when it gives way to the next scene. A
 * test goes to the lobby, stores the state the screen will read, enters the loading scene and
 * steps the engine by fixed frames. The live flag decides what follows: GAMEPLAY when set, REPLAY
 * when not.
 */
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/gui/Texture.h"
#include "lobby/title/UILoading.h"
#include "match/tests/MatchTestFixture.h"

namespace {

using Scene = LevelManager::SCENE;

class LoadingSceneTest : public matchtest::MatchTest {
protected:
    void SetUp() override { StartInLobby(); }
    static UILoading* Loading() {
        auto* go = engine::GameObject::Find("UILoading");
        return go ? go->GetComponent<UILoading>() : nullptr;
    }
};

TEST_F(LoadingSceneTest, TipsRotateAndABadStoredValueStartsOver) {
    struct Row {
        int stored;
        const char* texture;
        int next;
    };
    // Index 4 shows the fifth picture and stores 5, which is past the end; the next visit
    // therefore shows the first and stores 1. A negative value is handled the same way.
    const Row rows[] = {{0, "textures/tutorial_01.png", 1},
                        {4, "textures/tutorial_05.png", 5},
                        {5, "textures/tutorial_01.png", 1},
                        {-3, "textures/tutorial_01.png", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Leaving for the lobby first makes the loading scene start anew, so it reads the value
        // stored below.
        ASSERT_TRUE(GoTo(Scene::LOBBY));
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::LOADING_TUTORIAL_INDEX, row.stored);
        GlobalData::Instance()->SetIsLive(false);
        ASSERT_TRUE(GoTo(Scene::LOADING));
        engine.Step(1, 0.125);
        ASSERT_NE(Loading(), nullptr);
        EXPECT_EQ(Loading()->_texTutorial->MainTexture(), row.texture);
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::LOADING_TUTORIAL_INDEX), row.next);
    }
}

TEST_F(LoadingSceneTest, TheNextSceneComesInWhenLoadedAndNoEarlierThanTwoSeconds) {
    struct Row {
        bool live;
        Scene next;
        double loadSeconds;  // how long the next scene takes to load
        double comesInAt;    // seconds after the loading screen's first frame
    };
    // The expected time is the longer of the load and two seconds: 0.5 gives 2.0, and 3.0 gives
    // 3.0.
    const Row rows[] = {{true, Scene::GAMEPLAY, 0, 2.0},
                        {false, Scene::REPLAY, 0, 2.0},
                        {true, Scene::GAMEPLAY, 0.5, 2.0},
                        {true, Scene::GAMEPLAY, 3.0, 3.0}};
    constexpr double kFrame = 0.125;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.live << " " << row.loadSeconds);
        ASSERT_TRUE(GoTo(Scene::LOBBY));
        GlobalData::Instance()->SetIsLive(row.live);
        double loadStart = -1;
        // Reports load progress, with 1 meaning ready. The clock starts at the first call, so a 3
        // second load reports 0.5 after 1.5 seconds. The early return also avoids dividing by
        // zero.
        engine.Scenes().SetPreparation(static_cast<int>(row.next), [&]() -> float {
            if (row.loadSeconds <= 0) return 1;
            const double now = engine::Time::UnscaledTime();
            if (loadStart < 0) loadStart = now;
            return static_cast<float>((now - loadStart) / row.loadSeconds);
        });
        LevelManager::LoadLevel(Scene::LOADING);
        engine.Step(1, kFrame);
        ASSERT_EQ(LevelManager::ActiveScene(), Scene::LOADING);
        double shown = 0;
        // The ten second limit turns a scene that never arrives into a failed check instead of an
        // endless loop.
        while (LevelManager::ActiveScene() == Scene::LOADING && shown < 10) {
            engine.Step(1, kFrame);
            shown += kFrame;
        }
        // The callback refers to loadStart and row, so it must be removed before this pass of the
        // loop ends.
        engine.Scenes().SetPreparation(static_cast<int>(row.next), nullptr);
        EXPECT_EQ(LevelManager::ActiveScene(), row.next);
        // The load starts with the screen and the scene comes in on the frame after it may.
        EXPECT_NEAR(shown, row.comesInAt, 2 * kFrame);
    }
}

}  // namespace
