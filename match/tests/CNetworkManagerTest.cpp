/*
 * Runs the game client against a loopback peer in the same process and checks both sides: what the
 * peer receives, and what the client does with what the peer sends. Events from the connection
 * collect in the client's queue and are handled only when an engine frame runs, so a test first
 * waits for the queue to fill and then steps. ConnectAndLogin has to come first in tests that
 * exchange messages, because it also consumes the login frame that would otherwise be the next one
 * read. Calls that reach the match manager are written to a journal, whose order is compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackPeer.h"
#include "MatchTestFixture.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "match/live/GamePlayManager.h"
#include "match/net/NetMessages.h"
#include "match/online/CNetworkManager.h"
#include "match/online/CNetworkSendMsg.h"
#include "match/online/GameLiftManager.h"

namespace {

using namespace std::chrono_literals;
using matchtest::LoopbackPeer;
using matchtest::MatchTest;
using namespace match::net;

// The match manager of the match scene, recording what the client hands it.
class RecordingMatch : public GamePlayManager {
public:
    // Turn starts and play results still go to the base class, so tests can read the state it
    // keeps from them. The other overrides replace the base behaviour, and the journal entry is
    // their only effect.
    explicit RecordingMatch(std::vector<std::string>* journal) : journal_(journal) {}
    void OnTurnReady(const SCTurnStart& m) override {
        GamePlayManager::OnTurnReady(m);
        journal_->push_back("TurnReady");
    }
    void OnPlayResult(const SCPlayResult& m) override {
        GamePlayManager::OnPlayResult(m);
        journal_->push_back("PlayResult");
    }
    void OnChat(const SCChat& m) override { journal_->push_back("Chat " + std::to_string(m.EmoticonIndex)); }
    void OnRematchSuccess() override { journal_->push_back("RematchSuccess"); }
    void OnExtraHomeplateReward(const HomeplateAdReward& r) override {
        journal_->push_back("ExtraHomeplate " + std::to_string(r.cnt));
    }
    void OnOpponentExit() override { journal_->push_back("OpponentExit"); }

private:
    std::vector<std::string>* journal_;
};

class NetworkTest : public MatchTest {
protected:
    void SetUp() override {
        // The source supplies upper-case "KR" while the login is expected to carry "kr", so the
        // conversion is covered too. It is set through a static call and would outlive the test,
        // which is why TearDown clears it.
        TibUtil::SetCountrySource([] { return std::string("KR"); });
        StartInLobby();
        network = CNetworkManager::Instance();
        ASSERT_NE(network, nullptr);
    }
    void TearDown() override { TibUtil::SetCountrySource(nullptr); }

    // Waits until the client has `n` events queued, then runs one frame to drain them.
    void Drain(std::size_t n = 1) {
        // The queue fills while this thread sleeps, with no engine frame running. The five-second
        // limit turns an event that never comes into a failed assertion instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (network->NetClient()->QueuedEvents() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        // A failed ASSERT leaves only this helper; the calling test goes on, so its later checks
        // may fail as well.
        ASSERT_GE(network->NetClient()->QueuedEvents(), n);
        // The frame has zero length: queued events are handled, but game timers such as the
        // ten-second connection limit do not move on.
        engine.Step(1, 0.0);
    }
    // Connects to the peer and takes the login it sends.
    CSLogin ConnectAndLogin() {
        // The client sends its login when it handles the connected event, not when ConnectServer
        // returns. That is why a Drain has to stand between accepting the connection and reading
        // the frame.
        network->ConnectServer("127.0.0.1", peer.Port());
        EXPECT_TRUE(peer.Accept());
        Drain();
        auto payload = peer.ReadFrame();
        CSLogin login;
        // ASSERT macros cannot be used in a function that returns a value. A missing frame is
        // therefore recorded as a failure, and the check below keeps the empty optional from being
        // dereferenced; the caller then gets a default login.
        EXPECT_TRUE(payload.has_value());
        if (payload) {
            std::string error;
            EXPECT_TRUE(DecodeMessage(*payload, login, &error)) << error;
        }
        return login;
    }
    template <class T>
    void Server(T message) {
        peer.SendFrame(EncodeMessage(message));
    }
    // Swaps the scene's match manager for one that records.
    RecordingMatch* EnterMatch() {
        // The scene brings its own match manager. It is destroyed and a zero-length frame is run
        // before the recording one is created, so that the two do not compete to be
        // GamePlayManager::Instance().
        EXPECT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
        if (auto* built = GamePlayManager::Instance()) engine::Destroy(built->gameObject());
        engine.Step(1, 0.0);
        return engine::GameObject::Create("RecordingMatch")->AddComponent<RecordingMatch>(&journal);
    }

    LoopbackPeer peer;
    CNetworkManager* network = nullptr;
    // Filled in call order through the pointer that EnterMatch hands to the recording manager.
    // Tests that loop over several matches have to clear it themselves.
    std::vector<std::string> journal;
};

// Fills the inventory with recognisable values and finds them again in the login. The play count
// is the sum of the three results, 3 + 2 + 1 = 6, and the deck is the ten chosen cards followed by
// two fixed ones, 12 in all.
TEST_F(NetworkTest, LoginCarriesThePlayerAndTheDeckWithTheTwoBasicCards) {
    auto* inventory = LocalInventory::Instance();
    inventory->EditLocalData("USER_NAME", std::string("Sluggers"), LOCALDATA_TYPE::TEXT);
    inventory->AddLocalData_GOOD("AcquiredTrophy", 120);
    inventory->AddLocalData_GOOD("WIN_COUNT", 3);
    inventory->AddLocalData_GOOD("LOSE_COUNT", 2);
    inventory->AddLocalData_GOOD("DRAW_COUNT", 1);
    inventory->AddLocalData_GOOD("LEVEL", 3);
    GameContext::Instance()->SetUID("AOS-g-7");
    GameLiftManager::Instance()->PlayerSessionId = "psess-secret";
    auto* deck = inventory->GetDataAs<LocalData_DeckInfo>(
        LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset));
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->_DeckList.size(), 10u);
    auto* first = inventory->GetDataAs<LocalData_CARD>(deck->_DeckList[0].assetCode);
    ASSERT_NE(first, nullptr);
    // Changes the inventory's own card entry through the pointer, so the level 3 expected for the
    // first deck card shows that levels are looked up in the inventory by asset code.
    first->level = 3;

    CSLogin login = ConnectAndLogin();
    EXPECT_EQ(login.MsgType, NetMsgType::CS_Login);
    EXPECT_EQ(login.PlayerSessionID, "psess-secret");
    EXPECT_EQ(login.PlayerID, "AOS-g-7");
    EXPECT_EQ(login.TeamName, "Sluggers");
    EXPECT_EQ(login.Country, "kr");
    EXPECT_EQ(login.TeamLv, 4);
    EXPECT_EQ(login.ELO, 120);
    EXPECT_EQ(login.PlayCount, 6);
    // Neither streak is set by this test, yet both are expected to be 1.
    EXPECT_EQ(login.ContinueWinCount, 1);
    EXPECT_EQ(login.ContinueLoseCount, 1);
    ASSERT_EQ(login.TacticCardDeck.size(), 12u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(login.TacticCardDeck[i].Name, deck->_DeckList[i].assetCode);
    EXPECT_EQ(login.TacticCardDeck[0].Lv, 3);
    // The basic cards hold fixed places after the deck, CARD_FASTBALL at 10 and CARD_WAITING at
    // 11, at level 1 and with no cost to return.
    for (std::size_t i : {10u, 11u}) {
        const auto& basic = login.TacticCardDeck[i];
        EXPECT_EQ(basic.Name, i == 10 ? "CARD_FASTBALL" : "CARD_WAITING");
        EXPECT_EQ(basic.Lv, 1);
        EXPECT_EQ(basic.CostReturn, 0.0f);
    }
    for (const auto& card : login.TacticCardDeck) {
        EXPECT_TRUE(card.IsShown && card.IsAvailable) << card.Name;
        EXPECT_NE(card.UseType, TacticCardUseType::NONE) << card.Name;
    }
    EXPECT_TRUE(log.Contains("SendData_TeamName : Sluggers"));
    EXPECT_TRUE(log.Contains("guid : AOS-g-7"));
    EXPECT_TRUE(log.Contains("Card_11_Name : CARD_WAITING"));
    // The session id is a credential: it goes to the server and nowhere else.
    EXPECT_FALSE(log.Contains("psess-secret"));
    // Receiving the connected event has to stop the connection timer, or the time-out alert would
    // appear in the middle of a session.
    EXPECT_FALSE(network->IsConnectionTimeoutArmed());
}

// The client sends the match start by itself once the login is accepted. The login frame was
// already read by ConnectAndLogin, so the next frame the peer reads must be this one, with the
// stadium taken from GlobalData.
TEST_F(NetworkTest, AcceptedLoginSendsMatchStartWithTheStadium) {
    GlobalData::Instance()->SetStadium(2);
    ConnectAndLogin();
    SCLoginResult ok;
    ok.IsSuccess = true;
    Server(ok);
    Drain();
    auto payload = peer.ReadFrame();
    ASSERT_TRUE(payload);
    CSMatchStart start;
    ASSERT_TRUE(DecodeMessage(*payload, start, nullptr));
    EXPECT_EQ(start.MsgType, NetMsgType::CS_MatchStart);
    EXPECT_EQ(start.StadiumIndex, 2);
}

TEST_F(NetworkTest, RefusedLoginShowsTheErrorClosesAndReloadsTheLobby) {
    ConnectAndLogin();
    // The reference turns false once its object is destroyed. This tells a reloaded lobby from the
    // old one still standing, which the active scene alone cannot, since it is LOBBY both before
    // and after.
    engine::Ref<UILobby> lobby = UILobby::Instance();
    // A default login result has IsSuccess false, so it counts as a refusal.
    Server(SCLoginResult{});
    Drain();
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(TopErrorText(), "Network Connection Error");
    EXPECT_FALSE(network->IsConnected());
    EXPECT_TRUE(peer.SeesClose());
    engine.Step(2, 0.125);
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
    EXPECT_FALSE(lobby) << "the lobby was not loaded again";
    // Our own close: no lost-connection alert follows (the error went with the old lobby).
    engine.Step(4, 0.125);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(NetworkTest, ConnectTimeOutAlertsAfterTenSecondsAndItsOkGoesToTheLobby) {
    // Nothing listens on this port, so no connection is made and only the timer can end the
    // attempt.
    network->ConnectServer("127.0.0.1", LoopbackPeer::UnusedPort());
    // The two steps sit on either side of the limit: 9.875 s is still quiet, and 9.875 + 0.25 =
    // 10.125 s has passed ten seconds.
    Seconds(9.875);
    EXPECT_EQ(Popups(), 0);
    Seconds(0.25);
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(TopAlertText(), "DISCONNECT_RESTART");
    EXPECT_TRUE(log.Contains("OnConnectionTimeout"));
    engine::Ref<UILobby> lobby = UILobby::Instance();
    ASSERT_NE(TopAlert(), nullptr);
    TopAlert()->OnClickedOK();
    engine.Step(2, 0.125);
    EXPECT_FALSE(lobby);
    EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
}

TEST_F(NetworkTest, AConnectionMadeInTimeDisarmsTheTimeOut) {
    ConnectAndLogin();
    // Eleven seconds lie beyond the ten-second limit, so a timer that was still armed would have
    // raised its alert by now.
    Seconds(11.0);
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(network->IsConnected());
}

TEST_F(NetworkTest, ConnectServerWhileConnectedDropsTheOldConnectionsEvents) {
    ConnectAndLogin();
    SCChat chat;
    chat.EmoticonIndex = 4;
    Server(chat);
    // Waits here without Drain, because Drain would run a frame and handle the chat. The chat has
    // to be still queued when the second ConnectServer call is made.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (network->NetClient()->QueuedEvents() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    LoopbackPeer second;
    network->ConnectServer("127.0.0.1", second.Port());
    EXPECT_TRUE(peer.SeesClose());
    ASSERT_TRUE(second.Accept());
    // With the old chat dropped, the one event waited for is the new connection's. A chat left in
    // the queue could satisfy this wait too early, and the login might then not have been sent.
    Drain();
    EXPECT_TRUE(second.ReadFrame().has_value()) << "the new connection logs in";
    EXPECT_EQ(Popups(), 0);
}

// Loses the connection from the peer's side in three scenes. The lobby and the match show an alert
// whose OK leads to the lobby, while the loading scene goes there without asking. Each pass starts
// from the lobby with a fresh connection.
TEST_F(NetworkTest, ALostConnectionAlertsInEveryScene) {
    for (auto scene :
         {LevelManager::SCENE::LOBBY, LevelManager::SCENE::GAMEPLAY, LevelManager::SCENE::LOADING}) {
        SCOPED_TRACE(static_cast<int>(scene));
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
        ConnectAndLogin();
        if (scene != LevelManager::SCENE::LOBBY) {
            ASSERT_TRUE(GoTo(scene));
        }
        ASSERT_TRUE(network->IsConnected()) << "the connection outlives the scene change";
        peer.CloseClient();
        Drain();
        EXPECT_TRUE(log.Contains("Disconnected from server"));
        if (scene == LevelManager::SCENE::LOADING) {
            // No popup stack on the loading screen: straight back to the lobby.
            EXPECT_EQ(Popups(), 0);
        } else {
            EXPECT_EQ(Popups(), 1);
            EXPECT_EQ(TopAlertText(), "DISCONNECT_RESTART");
            ASSERT_NE(TopAlert(), nullptr);
            TopAlert()->OnClickedOK();
        }
        engine.Step(2, 0.125);
        EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
    }
}

TEST_F(NetworkTest, OwnDisconnectWithEventsQueuedRaisesNothing) {
    RecordingMatch* match = EnterMatch();
    ConnectAndLogin();
    SCChat chat;
    chat.EmoticonIndex = 3;
    Server(chat);
    peer.CloseClient();
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Both the chat and the peer's close must be waiting before Disconnect is called. Otherwise
    // the test would not show that a client closing by itself discards events it has already
    // received.
    while (network->NetClient()->QueuedEvents() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(network->NetClient()->QueuedEvents(), 2u);
    network->Disconnect();
    engine.Step(3, 0.125);
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(journal.empty());
    (void)match;
}

TEST_F(NetworkTest, PingIsAnsweredAndNothingElseHappens) {
    ConnectAndLogin();
    // The answer is compared as exact text, so a ping reply carries its message type and no other
    // field.
    peer.SendFrame(PingPayload(NetMsgType::SC_Ping));
    Drain();
    auto answer = peer.ReadFrame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "{\"MsgType\":1055}");
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(NetworkTest, UnknownAndBrokenMessagesAreDroppedAndTheNextOnesStillHandled) {
    ConnectAndLogin();
    // Five messages that cannot be used are followed by a ping. The ping's answer proves that none
    // of the five stopped the handling or closed the connection.
    peer.Write(LoopbackPeer::Frame("{\"MsgType\":9999}") + LoopbackPeer::Frame("not json") +
               LoopbackPeer::Frame("[1,2]") + LoopbackPeer::Frame("{\"MsgType\":1049}") +
               LoopbackPeer::Frame("{\"MsgType\":3047,\"IsSuccess\":\"yes\"}") +
               LoopbackPeer::Frame(PingPayload(NetMsgType::SC_Ping)));
    // Unreadable messages are queued like good ones and are rejected only when they are handled,
    // so all six frames count here.
    Drain(6);
    auto answer = peer.ReadFrame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "{\"MsgType\":1055}");
    EXPECT_EQ(Popups(), 0) << "the login result that did not read was dropped, not refused";
    EXPECT_TRUE(network->IsConnected());
    EXPECT_TRUE(log.Contains("game server message dropped"));
}

TEST_F(NetworkTest, MessagesInOneSegmentAreHandledInOneFrameInOrder) {
    ConnectAndLogin();
    RecordingMatch* match = EnterMatch();
    SCTurnStart turn;
    turn.RemainCost = 3;
    SCPlayResult result;
    result.Runners = {RunnerInfo{}};
    SCChat chat;
    chat.EmoticonIndex = 7;
    // One write carries all three frames, so the client has to split them again. Drain waits for
    // three events and runs a single frame, which must handle them all in the order sent.
    peer.Write(LoopbackPeer::Frame(EncodeMessage(turn)) + LoopbackPeer::Frame(EncodeMessage(result)) +
               LoopbackPeer::Frame(EncodeMessage(chat)));
    Drain(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"TurnReady", "PlayResult", "Chat 7"}));
    EXPECT_EQ(match->TurnStartMsg().RemainCost, 3);
    EXPECT_EQ(match->ListRunnerInfo().size(), 1u);
}

TEST_F(NetworkTest, MatchSuccessReachesTheWaitingPopupAndRematchesCount) {
    ConnectAndLogin();
    // Starts from a value other than zero, so that the 0 expected below shows a new match
    // resetting the count, and the later 1 shows a rematch adding to it.
    GlobalData::Instance()->rematchCount = 5;
    SCMatchSucess success;
    success.OpponentTeamName = "Rivals";
    success.MyTacticCardDeck = {TacticCard{}};
    success.MyTacticCardDeck[0].Name = "CARD_FASTBALL";
    Server(success);
    Drain();
    ASSERT_TRUE(GlobalData::Instance()->MatchSuccess());
    EXPECT_EQ(GlobalData::Instance()->MatchSuccess()->OpponentTeamName, "Rivals");
    EXPECT_EQ(GlobalData::Instance()->rematchCount, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"GameStart"}));

    // A turn start while the lobby still shows has no match to go to.
    Server(SCTurnStart{});
    Drain();

    RecordingMatch* match = EnterMatch();
    SCRematchSucess rematch;
    rematch.OpponentTeamName = "Rivals again";
    Server(rematch);
    Drain();
    EXPECT_EQ(GlobalData::Instance()->rematchCount, 1);
    EXPECT_EQ(GlobalData::Instance()->MatchSuccess()->OpponentTeamName, "Rivals again");
    EXPECT_EQ(journal, (std::vector<std::string>{"RematchSuccess"}));
    EXPECT_EQ(match->TurnStartMsg(), SCTurnStart{});
}

// With no match running, an opponent's exit raises the alert and the client closes the connection
// itself. Unlike after a connection time-out, OK only dismisses the popup, and the lobby object
// stays the same.
TEST_F(NetworkTest, ExitOpponentInTheLobbyAlertsAndCloses) {
    ConnectAndLogin();
    engine::Ref<UILobby> lobby = UILobby::Instance();
    Server(SCExitOpponent{});
    Drain();
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(TopAlertText(), "DISCONNECT_RESTART");
    EXPECT_FALSE(network->IsConnected());
    EXPECT_TRUE(peer.SeesClose());
    engine.Step(3, 0.125);
    EXPECT_EQ(Popups(), 1) << "our own close raises no second alert";
    ASSERT_NE(TopAlert(), nullptr);
    TopAlert()->OnClickedOK();
    engine.Step(3, 0.125);
    EXPECT_TRUE(lobby) << "the player stays in the lobby";
    EXPECT_EQ(Popups(), 0);
}

// A match may be settled by an exit notice or by its final result, whichever comes first. Two
// notices give one OpponentExit, and after a result with IsGameEnd set both notices are ignored.
TEST_F(NetworkTest, ExitOpponentSettlesAMatchAtMostOnce) {
    struct Row {
        const char* name;
        std::vector<std::string> before;  // messages ahead of the exit notices
        std::vector<std::string> expected;
    };
    SCPlayResult last;
    last.IsGameEnd = true;
    const std::string lastResult = EncodeMessage(last);
    const std::string exitNotice = EncodeMessage(SCExitOpponent{});
    const Row rows[] = {
        {"two notices", {}, {"OpponentExit"}},
        {"after the final result", {lastResult}, {"PlayResult"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        journal.clear();
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
        ConnectAndLogin();
        EnterMatch();
        std::string bytes;
        for (const auto& m : row.before) bytes += LoopbackPeer::Frame(m);
        bytes += LoopbackPeer::Frame(exitNotice) + LoopbackPeer::Frame(exitNotice);
        peer.Write(bytes);
        // Waits for the messages ahead of the notices plus the two notices: 2 events in the first
        // row and 3 in the second.
        Drain(row.before.size() + 2);
        EXPECT_EQ(journal, row.expected);
        EXPECT_EQ(Popups(), 0);
        // Closes the connection so that the next row logs in from a disconnected state and no
        // close event of this one is left to raise an alert.
        network->Disconnect();
    }
}

// The reward arrives as JSON text inside the message. An empty list and text that does not parse
// are skipped without a call; from the list of two only the first element counts, so 4 is recorded
// and 9 is not.
TEST_F(NetworkTest, ExtraHomeplateRewardTakesTheFirstElement) {
    ConnectAndLogin();
    EnterMatch();
    SCExtraHomeplateReward reward;
    reward.rewardData = "[]";
    Server(reward);
    reward.rewardData = "[{\"assetCode\":\"HOMEPLATE\",\"cnt\":4,\"useResults\":\"\"},{\"cnt\":9}]";
    Server(reward);
    reward.rewardData = "{broken";
    Server(reward);
    Drain(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"ExtraHomeplate 4"}));
}

}  // namespace
