#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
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
    const Row rows[] = {{0, "textures/tutorial_01.png", 1},
                        {4, "textures/tutorial_05.png", 5},
                        {5, "textures/tutorial_01.png", 1},
                        {-3, "textures/tutorial_01.png", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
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

TEST_F(LoadingSceneTest, TheNextSceneComesInAfterTwoSeconds) {
    struct Row {
        bool live;
        Scene next;
    };
    for (const auto& row : {Row{true, Scene::GAMEPLAY}, Row{false, Scene::REPLAY}}) {
        SCOPED_TRACE(row.live);
        ASSERT_TRUE(GoTo(Scene::LOBBY));
        GlobalData::Instance()->SetIsLive(row.live);
        LevelManager::LoadLevel(Scene::LOADING);
        engine.Step(1, 0.125);
        ASSERT_EQ(LevelManager::ActiveScene(), Scene::LOADING);
        // The load itself is quick; the screen still stays up for its two seconds.
        engine.Step(14, 0.125);
        EXPECT_EQ(LevelManager::ActiveScene(), Scene::LOADING);
        engine.Step(3, 0.125);
        EXPECT_EQ(LevelManager::ActiveScene(), row.next);
    }
}

}  // namespace
