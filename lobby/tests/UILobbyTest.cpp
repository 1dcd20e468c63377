/*
 * Checks how the lobby shell starts a match, passes match events on to popups and leaves for the
 * game scene. The fixture supplies a scripted matchmaking service, an analytics log and an event
 * list, and the tests set saved values, call UILobby and compare what was recorded. A started
 * search stays open until it is answered, so tests that start several refuse each one and run a
 * frame before going on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/VibrationPlayer.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "lobby/shell/UILobby.h"
#include "match/online/GameLiftManager.h"
#include "match/tests/MatchTestFixture.h"
#include "platform/Haptics.h"

namespace {

using matchtest::MatchTest;
using matchtest::ScriptedMatchmaking;
using MatchType = GameLiftManager::MatchType;

class UILobbyTest : public MatchTest {
protected:
    void SetUp() override { StartInLobby(); }
    void TearDown() override {
        // Both values are static and would otherwise carry over into later tests.
        GameConstant::selectedDeckPreset = 0;
        VibrationPlayer::SetHaptics(nullptr);
    }
    static int Saved(const char* key) { return LocalInventory::Instance()->GetDataInt(key); }
};

// The tutorial is decided first, then the forced bot matches, then the switch that disables player
// matching. A normal match is what remains when none of them applies.
TEST_F(UILobbyTest, StartMatchingChoosesTheMatchType) {
    struct Row {
        const char* name;
        int tutorial;
        int forceBot;
        int playerMatchDisabled;
        const char* configuration;
        int forceBotAfter;
    };
    // ForceBotMatch counts the forced matches played. At 4 one more is forced and the count
    // becomes 5; at 5 the lobby moves on. The row with player matching disabled also gets a bot,
    // but leaves the count at 5.
    const Row rows[] = {
        {"the lobby's tutorial runs", 1, 0, 0, "korrinball-se-normal-tutorial-bot", 0},
        {"the lobby's tutorial, the other step", -1, 0, 0, "korrinball-se-normal-tutorial-bot", 0},
        {"one of the first forced bot matches", 2, 4, 0, "korrinball-se-normal-bot", 5},
        {"player matching disabled", 2, 5, 1, "korrinball-se-normal-bot", 5},
        {"a normal match", 2, 5, 0, "korrinball-se-normal", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        matchmaking->starts.clear();
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, row.tutorial);
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::DOING_PLAYBALL_TUTORIAL, false);
        auto* inventory = LocalInventory::Instance();
        inventory->SetLocalData_GOOD("ForceBotMatch", row.forceBot, true);
        inventory->SetLocalData_GOOD("Match_PlayerMatchDisable", row.playerMatchDisabled, true);
        // A value other than zero, so that the reset done by StartMatching can be seen.
        GameLiftManager::Instance()->MatchConnectTime = 9;

        UILobby::Instance()->StartMatching();
        ASSERT_EQ(matchmaking->starts.size(), 1u);
        EXPECT_EQ(matchmaking->starts[0].ConfigurationName, row.configuration);
        EXPECT_EQ(matchmaking->starts[0].Players[0].PlayerAttributes.at("room").N, 0.0);
        EXPECT_EQ(GameLiftManager::Instance()->MatchConnectTime, 0);
        EXPECT_EQ(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::DOING_PLAYBALL_TUTORIAL),
                  row.tutorial != 2);
        // Tutorial rows must leave the counter alone, so they compare with the value written
        // before the start.
        EXPECT_EQ(Saved("ForceBotMatch"), row.tutorial == 2 ? row.forceBotAfter : row.forceBot);
        // Refused: back to idle for the next row.
        ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::StartAnswer::Fault("refused")));
        engine.Step(1, 0.125);
    }
}

TEST_F(UILobbyTest, TheSecondDeckPresetIsReportedTheFirstTimeOnly) {
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    // Presets count from zero, so 1 is the second.
    GameConstant::selectedDeckPreset = 1;
    // Two complete starts with the same preset: the second must not send the report again.
    for (int i = 0; i < 2; ++i) {
        UILobby::Instance()->StartMatching();
        ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::StartAnswer::Fault("refused")));
        engine.Step(1, 0.125);
    }
    int reported = 0;
    // Adds one for each entry whose tag matches, since a true comparison counts as 1.
    for (const auto& e : analytics) reported += e.tag == "use_preset_01";
    EXPECT_EQ(reported, 1);
}

TEST_F(UILobbyTest, GameStartVibratesOnceAndReachesTheWaitingPopup) {
    auto haptics = std::make_shared<platform::RecordingHaptics>();
    VibrationPlayer::SetHaptics(haptics);
    VibrationPlayer::SetEnable(true);
    UILobby::Instance()->OnGameStart();
    // Comparing the whole list also rules out a second vibration or one of another kind.
    EXPECT_EQ(haptics->Played(), (std::vector<platform::HapticKind>{platform::HapticKind::Vibrate}));
    EXPECT_EQ(events, (std::vector<std::string>{"GameStart"}));
}

TEST_F(UILobbyTest, MatchEventsGoToTheMatchPopupElseTheFriendPopup) {
    auto* lobby = UILobby::Instance();
    // No friend popup has been set yet, so this goes to the match popup.
    lobby->OnMatchStartResult();
    std::vector<std::string> friendEvents;
    auto* friendPopup = engine::GameObject::Create("PopupFriendMatch")
                            ->AddComponent<matchtest::RecordingPopup>(&friendEvents);
    lobby->UIHome->_PopupFriendMatch = friendPopup;
    // Both popups exist now, and the match popup takes precedence.
    lobby->OnMatchCancel();
    engine::Destroy(lobby->UIHome->PopupMatch->gameObject());
    // Sent before a frame has run: a popup marked for destruction must already count as gone.
    // Success is sent after the frame and takes the same path.
    lobby->OnMatchTimeOut();
    engine.Step(1, 0.125);
    lobby->OnMatchSuccess();
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Cancel"}));
    EXPECT_EQ(friendEvents, (std::vector<std::string>{"TimeOut", "Success"}));
}

TEST_F(UILobbyTest, LoadGamePlaySceneMarksALiveMatchAndGoesThroughLoading) {
    // Both flags start opposite to the expected result, so the checks below prove that they were
    // changed.
    GlobalData::Instance()->IsTutorial = true;
    GlobalData::Instance()->SetIsLive(false);
    UILobby::Instance()->StartLoadGamePlayScene();
    engine.Step(1, 0.0625);
    // After one frame of 0.0625 seconds nothing is marked yet. Three more bring the time to 0.25
    // seconds, by which the match is live.
    EXPECT_FALSE(GlobalData::Instance()->IsLive());
    engine.Step(3, 0.0625);
    EXPECT_TRUE(GlobalData::Instance()->IsLive());
    EXPECT_FALSE(GlobalData::Instance()->IsTutorial);
    engine.Step(2, 0.125);
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOADING);
    // The lobby belongs to the scene that was left, so its instance must be gone once the loading
    // scene is active.
    EXPECT_EQ(UILobby::Instance(), nullptr);
}

}  // namespace
