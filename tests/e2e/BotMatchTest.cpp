// From the sign-in to a dealt hand: the client signs in at the backend, asks its matchmaker for a
// bot match, connects to the game server it is given, logs in with its deck and plays up to the
// first turn start. And a login with a forged player session: refused, back to the lobby.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/Label.h"
#include "lobby/home/UIHome.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/shell/UILobby.h"
#include "match/boards/CardDeckBoard.h"
#include "match/live/GamePlayManager.h"
#include "match/live/GamePlayScene.h"
#include "match/live/Scoreboard.h"
#include "match/live/UIMainGame.h"
#include "match/live/UIMainGameLive.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/CNetworkManager.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/MatchWaitListener.h"
#include "match/popups/PopupGameOver.h"
#include "tests/e2e/LocalServicesTest.h"
#include "ui/PopupError.h"
#include "ui/PopupManager.h"

namespace {

using namespace std::chrono_literals;
using match::net::TeamType;
using match::net::WinLoseDraw;

// Stands in for the matchmaking popup on the home page.
class WaitingPopup : public engine::Component, public MatchWaitListener {
public:
    explicit WaitingPopup(std::vector<std::string>* events) : events_(events) {}
    void OnMatchStartResult() override { events_->push_back("StartResult"); }
    void OnMatchSuccess() override { events_->push_back("Success"); }
    void OnMatchCancel() override { events_->push_back("Cancel"); }
    void OnMatchTimeOut() override { events_->push_back("TimeOut"); }
    void OnGameStart() override { events_->push_back("GameStart"); }

private:
    std::vector<std::string>* events_;
};

// Stands in for a card board: plays the first playable card of each hand at once and, on the
// home side, hands each result straight to the field (the scene has none, so the play ends there).
class AutoPlayBoard : public CardDeckBoard {
public:
    AutoPlayBoard(bool home, int* turns) : home_(home), turns_(turns) {}
    void OnTurnReady() override {
        if (!home_) return;
        auto* match = GamePlayManager::Instance();
        for (const auto& card : match->TurnStartMsg().MyDrawCards) {
            if (!card.IsAvailable) continue;
            ++*turns_;
            match->SendPlay(card);
            return;
        }
    }
    void MoveResultCard() override {
        if (home_) GamePlayManager::Instance()->UIMainGame()->PlayBall();
    }

private:
    bool home_;
    int* turns_;
};

class BotMatchTest : public e2e::LocalServicesTest {
protected:
    void SetUp() override {
        StartInLobby(false, 11);
        auto* popup = engine::GameObject::Create("PopupMatch")->AddComponent<WaitingPopup>(&events);
        UILobby::Instance()->UIHome->PopupMatch = popup;
    }

    void TearDown() override {
        SetMatchBoardsBuilder(nullptr);
        LocalServicesTest::TearDown();
    }

    // Runs frames until `done` holds. Game time moves (a poll a second) only while a ticket is
    // searched for; the rest waits on the network and its frames take no game time, so no
    // time-out of the client runs out while the services answer in real time.
    bool Until(const std::function<bool()>& done, std::chrono::seconds timeout = 30s) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            auto* gameLift = GameLiftManager::Instance();
            bool searching = gameLift && (!gameLift->MatchmakingTicketId.empty() || gameLift->IsRequesting());
            engine.Step(1, searching ? 0.125 : 0.0);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    // From the lobby: a bot match found, entered and played out by the stand-in boards, up to the
    // game-over popup.
    void PlayToGameOver() {
        turns = 0;
        SetMatchBoardsBuilder([this](UIMainGameLive* screen, engine::GameObject* bottom,
                                     engine::GameObject* top) {
            screen->_deckBoardHome =
                engine::GameObject::Create("BoardHome", bottom)->AddComponent<AutoPlayBoard>(true, &turns);
            screen->_deckBoardAway =
                engine::GameObject::Create("BoardAway", top)->AddComponent<AutoPlayBoard>(false, &turns);
        });
        UILobby::Instance()->StartMatching();
        ASSERT_TRUE(Until([] { return GlobalData::Instance()->MatchSuccess() != nullptr; }))
            << "no match success";
        ASSERT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
        ASSERT_TRUE(Until([] { return GameOver() != nullptr; }, 120s))
            << "no game over after " << turns << " turns";
    }

    void SignIn() {
        PlayerPrefManager::SetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN, true);
        GameContext::Instance()->InitOnAutoLogin();
        ASSERT_TRUE(Until([] { return GameContext::Instance()->Logined(); }));
        ASSERT_EQ(GameContext::Instance()->UID().rfind("AOS-", 0), 0u) << GameContext::Instance()->UID();
    }

    std::vector<std::string> events;
    int turns = 0;
};

TEST_F(BotMatchTest, FromSignInToTheFirstDealtHand) {
    SignIn();
    UILobby::Instance()->StartMatching();
    EXPECT_EQ(GameContext::Instance()->MatchType(), GameLiftManager::MatchType::BOT);

    // Matched, connected, logged in with the deck, match started: the match-success message.
    ASSERT_TRUE(Until([] { return GlobalData::Instance()->MatchSuccess() != nullptr; }))
        << "no match success";
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Success", "GameStart"}));
    EXPECT_EQ(GameLiftManager::Instance()->ServerPort, services.server->Port());
    EXPECT_TRUE(CNetworkManager::Instance()->IsConnected());
    const auto& success = *GlobalData::Instance()->MatchSuccess();
    EXPECT_EQ(success.MyTeamName, LocalInventory::Instance()->GetDataText("USER_NAME"));
    const auto deck = CNetworkManager::BuildLoginDeck();
    ASSERT_EQ(deck.size(), 12u);
    ASSERT_EQ(success.MyTacticCardDeck.size(), deck.size());
    for (std::size_t i = 0; i < deck.size(); ++i) EXPECT_EQ(success.MyTacticCardDeck[i].Name, deck[i].Name);
    EXPECT_EQ(success.OpponentTacticCardDeck.size(), 12u);
    EXPECT_FALSE(success.OpponentTeamName.empty());

    // The waiting popup and the loading screen would take the player to the match scene now.
    ASSERT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
    // The match screen asks for the first turn itself.
    ASSERT_NE(GamePlayManager::Instance(), nullptr);
    ASSERT_TRUE(Until([] { return !GamePlayManager::Instance()->TurnStartMsg().MyDrawCards.empty(); }))
        << "no turn start";
    const auto& hand = GamePlayManager::Instance()->TurnStartMsg().MyDrawCards;
    EXPECT_LE(hand.size(), 5u);
    EXPECT_TRUE(hand[0].IsAvailable) << "slot 0 is always playable";
    EXPECT_TRUE(hand[0].Name == "CARD_FASTBALL" || hand[0].Name == "CARD_WAITING") << hand[0].Name;
    EXPECT_TRUE(CNetworkManager::Instance()->IsConnected());
    EXPECT_EQ(PopupManager::Instance()->Count(), 0);
}

TEST_F(BotMatchTest, AWholeMatchPlaysToTheGameOverPopupAndBackToTheLobby) {
    SignIn();
    auto* inventory = LocalInventory::Instance();
    const int coinsBefore = inventory->GetDataInt("COIN");
    const int trophiesBefore = inventory->GetDataInt("Trophy");
    ASSERT_NO_FATAL_FAILURE(PlayToGameOver());
    auto* match = GamePlayManager::Instance();
    const auto& result = match->PlayResultMsg();
    EXPECT_TRUE(result.IsGameEnd);
    EXPECT_GT(turns, 2);
    EXPECT_EQ(match->ListRunnerInfo().size(), result.Runners.size());
    // The scoreboard shows the final score.
    auto* board = match->UIMainGame()->Scoreboard();
    EXPECT_EQ(board->_lbScoreHome->Text(), std::to_string(result.HomeScore));
    EXPECT_EQ(board->_lbScoreAway->Text(), std::to_string(result.AwayScore));

    // Settled once: one counter, the stadium's trophies, the coins by the result.
    struct Expect {
        WinLoseDraw outcome;
        const char* counter;
        int trophies;
        int coins;
    };
    const Expect table[] = {{WinLoseDraw::WIN, "WIN_COUNT", trophiesBefore + 10, coinsBefore + 50},
                            {WinLoseDraw::LOSE, "LOSE_COUNT", std::max(trophiesBefore - 5, 0), coinsBefore},
                            {WinLoseDraw::DRAW, "DRAW_COUNT", trophiesBefore, coinsBefore + 25}};
    const Expect* expect = nullptr;
    for (const auto& row : table)
        if (row.outcome == result.GameResult) expect = &row;
    ASSERT_NE(expect, nullptr) << static_cast<int>(result.GameResult);
    EXPECT_EQ(inventory->GetDataInt("WIN_COUNT") + inventory->GetDataInt("LOSE_COUNT") +
                  inventory->GetDataInt("DRAW_COUNT"),
              1);
    EXPECT_EQ(inventory->GetDataInt(expect->counter), 1);
    EXPECT_EQ(inventory->GetDataInt("Trophy"), expect->trophies);
    EXPECT_EQ(inventory->GetDataInt("COIN"), expect->coins);
    const bool away = GlobalData::Instance()->MatchSuccess()->HomeAway == TeamType::AWAY;
    EXPECT_EQ(GlobalData::Instance()->NewHomeplateCount, away ? result.AwayScore : result.HomeScore);
    EXPECT_TRUE(CNetworkManager::Instance()->IsConnected()) << "the connection stays open for a rematch";

    // Next, then OK: the day's first hobby box is always offered; closing it (no ad can show here)
    // goes straight back to the lobby, disconnected.
    auto* popup = GameOver();
    popup->OnClickNext();
    popup->OnClickOk();
    auto* hobby = dynamic_cast<PopupHobbyBoxes*>(PopupManager::Instance()->GetTopMost());
    ASSERT_NE(hobby, nullptr) << "the hobby box after the match";
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::GAMEPLAY);
    hobby->OnClickClose();
    ASSERT_TRUE(Until(
        [] { return LevelManager::ActiveScene() == LevelManager::SCENE::LOBBY && UILobby::Instance(); }));
    EXPECT_FALSE(CNetworkManager::Instance()->IsConnected());
    EXPECT_EQ(inventory->GetDataInt("WIN_COUNT") + inventory->GetDataInt("LOSE_COUNT") +
                  inventory->GetDataInt("DRAW_COUNT"),
              1);
}

// The bot takes the rematch: the popup asks, the server pairs the two again and the client goes
// through the loading scene with the new match's record, one rematch counted.
TEST_F(BotMatchTest, ARematchWithTheBotLoadsTheNextMatch) {
    SignIn();
    ASSERT_NO_FATAL_FAILURE(PlayToGameOver());
    GameOver()->OnClickRematch();
    EXPECT_EQ(GameOver()->Status(), PopupGameOver::RematchStatus::NONE);
    ASSERT_TRUE(Until([] { return LevelManager::ActiveScene() == LevelManager::SCENE::LOADING; }))
        << "no rematch";
    EXPECT_EQ(GlobalData::Instance()->rematchCount, 1);
    EXPECT_TRUE(CNetworkManager::Instance()->IsConnected());
}

TEST_F(BotMatchTest, AForgedPlayerSessionIsRefusedAndTheClientGoesBackToTheLobby) {
    SignIn();
    UILobby::Instance()->StartMatching();
    // The ticket completes and the client starts connecting; before it logs in, its session id is
    // swapped for one the matchmaker never issued.
    ASSERT_TRUE(Until([] { return GameLiftManager::Instance()->ServerPort != 0; }));
    const std::string issued = GameLiftManager::Instance()->PlayerSessionId;
    ASSERT_FALSE(issued.empty());
    GameLiftManager::Instance()->PlayerSessionId = "psess-00000000-0000-4000-8000-000000000000";
    engine::Ref<UILobby> lobby = UILobby::Instance();

    auto* popups = PopupManager::Instance();
    ASSERT_TRUE(Until([&] {
        auto* top = popups ? dynamic_cast<PopupError*>(popups->GetTopMost()) : nullptr;
        return top != nullptr;
    })) << "no refusal";
    auto* error = dynamic_cast<PopupError*>(PopupManager::Instance()->GetTopMost());
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(CNetworkManager::Instance()->IsConnected());
    EXPECT_EQ(GlobalData::Instance()->MatchSuccess(), nullptr);

    // Back to the lobby, which is built again.
    ASSERT_TRUE(Until([&] { return !lobby && UILobby::Instance() != nullptr; }));
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Success"}));
}

}  // namespace
