/*
 * Runs the matchmaking search from its start to the hand-over to the game-server client, with a
 * scripted service that answers only when a test tells it to. A test starts a search, answers the
 * start and each describe by hand, then steps the engine so the manager handles the answer. The
 * outcome is read from the recorded requests, the event list and the ticket id the manager holds.
 * That order matters: a poll's request exists only after a second has passed, and an answer shows
 * its effect only after a step. The last test covers the main-thread queue by itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "MatchTestFixture.h"
#include "core/GameContext.h"
#include "data/LocalInventory.h"
#include "engine/Guid.h"
#include "match/online/CNetworkManager.h"
#include "match/online/DoOnMainThread.h"
#include "match/online/GameLiftManager.h"

namespace {

using matchtest::MatchTest;
using matchtest::ScriptedMatchmaking;
using MatchType = GameLiftManager::MatchType;

class GameLiftTest : public MatchTest {
protected:
    // The lobby is started before the singletons are fetched. A fatal assertion in SetUp makes
    // gtest skip the test body, so no test runs with a null gameLift.
    void SetUp() override {
        StartInLobby();
        gameLift = GameLiftManager::Instance();
        ASSERT_NE(gameLift, nullptr);
        auto* inventory = LocalInventory::Instance();
        // This name and the UID below are the two halves of PlayerId(); change either and that
        // string has to change too.
        inventory->EditLocalData("USER_NAME", std::string("Sluggers"), LOCALDATA_TYPE::TEXT);
        // This adds to the count instead of setting it, so the elo of exactly 37.0 checked later
        // also relies on the count starting at zero.
        inventory->AddLocalData_GOOD("AcquiredTrophy", 37);
        GameContext::Instance()->SetUID("AOS-g-42");
    }

    // Requests are compared with this id, and Completed answers are built with it so that the
    // manager can find its own player session in them.
    std::string PlayerId() const { return "Sluggers-AOS-g-42"; }

    // Starts a search and lets the service accept it with ticket `ticketId`.
    void StartAccepted(MatchType type, const std::string& ticketId = "T1") {
        // The manager must hold no ticket at this point, otherwise the start is only logged and
        // there is no request to answer.
        gameLift->StartMatchmaking(type, 0, true);
        // A fatal assertion inside a helper leaves the helper only; the calling test carries on
        // with its next line.
        ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted(ticketId)));
        engine.Step(1, 0.125);
        ASSERT_EQ(gameLift->MatchmakingTicketId, ticketId);
    }

    // Lets the pending poll's second pass, then answers the describe it sends.
    void PollAnswered(ScriptedMatchmaking::DescribeAnswer answer) {
        // A poll sends its describe one second after the answer before it, so a shorter wait would
        // leave nothing to answer.
        Seconds(1.0);
        ASSERT_TRUE(matchmaking->AnswerDescribe(std::move(answer))) << "no describe was sent";
        engine.Step(1, 0.125);
    }

    GameLiftManager* gameLift = nullptr;
};

// Checks what is sent for each match type: the configuration name, the ids and the two player
// attributes. Every row ends with a refused start, because a search still held would turn the next
// row's start into a mere log line.
TEST_F(GameLiftTest, RequestShapeForEveryMatchType) {
    struct Row {
        MatchType type;
        // Sent as the "room" attribute; only the friend row uses one other than 0.
        int room;
        const char* configuration;
    };
    const Row rows[] = {
        {MatchType::NORMAL, 0, "korrinball-se-normal"},
        {MatchType::BOT, 0, "korrinball-se-normal-bot"},
        {MatchType::TUTORIAL_BOT, 0, "korrinball-se-normal-tutorial-bot"},
        {MatchType::FRIEND, 4821, "korrinball-se-normal-friend"},
    };
    std::vector<std::string> ticketIds;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.configuration);
        // Dropping the earlier rows' requests makes front() this row's request and lets the size
        // check mean one request per start.
        matchmaking->starts.clear();
        gameLift->StartMatchmaking(row.type, row.room, true);
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_EQ(matchmaking->starts.size(), 1u);
        const auto& request = matchmaking->starts.front();
        EXPECT_EQ(request.ConfigurationName, row.configuration);
        // The client makes the ticket id itself and it has to be a well-formed Guid; the service's
        // answer may still name another, as "T1" does in the other tests.
        EXPECT_TRUE(engine::Guid::IsValid(request.TicketId)) << request.TicketId;
        ticketIds.push_back(request.TicketId);
        ASSERT_EQ(request.Players.size(), 1u);
        const auto& player = request.Players.front();
        EXPECT_EQ(player.PlayerId, PlayerId());
        EXPECT_EQ(gameLift->MatchmakingPlayerId, PlayerId());
        // The exact count makes an attribute added later fail here until this test knows about it.
        ASSERT_EQ(player.PlayerAttributes.size(), 2u);
        // The rating that matches players is the trophy count.
        EXPECT_EQ(player.PlayerAttributes.at("elo").N, 37.0);
        EXPECT_EQ(player.PlayerAttributes.at("room").N, static_cast<double>(row.room));
        EXPECT_EQ(GameContext::Instance()->MatchType(), row.type);
        // Refused start: back home, ready for the next row.
        platform::StartMatchmakingResponse refused;
        refused.HttpStatusCode = 400;
        ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::StartAnswer::Fault("refused", refused)));
        engine.Step(1, 0.125);
    }
    // Same player, two searches, two ids: the id is made for each search and not once per player.
    EXPECT_NE(ticketIds[0], ticketIds[1]);
}

// Follows one search to its end: three SEARCHING answers keep it polling, the fourth answer
// completes it and hands over the session, address and port.
TEST_F(GameLiftTest, SearchingThenCompletedConnectsWithThePlayersSession) {
    StartAccepted(MatchType::BOT);
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult"}));
    // SEARCHING is not a final status, so each of these answers adds one to MatchConnectTime and
    // sets up the next poll without raising an event.
    for (int i = 0; i < 3; ++i)
        PollAnswered(ScriptedMatchmaking::Ticket("SEARCHING", "korrinball-se-normal-bot"));
    EXPECT_EQ(gameLift->MatchConnectTime, 3);
    // Only the held ticket is described, one request per poll.
    ASSERT_EQ(matchmaking->describes.size(), 3u);
    EXPECT_EQ(matchmaking->describes[0], (std::vector<std::string>{"T1"}));

    // The test starts no game server of its own, so what is checked afterwards is that the
    // connection attempt began, not that it succeeded.
    PollAnswered(
        ScriptedMatchmaking::Completed("korrinball-se-normal-bot", PlayerId(), "psess-mine", "127.0.0.1", 1));
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Success"}));
    // The ticket is dropped on success too, which is what lets a later search start.
    EXPECT_EQ(gameLift->MatchmakingTicketId, "");
    EXPECT_EQ(gameLift->PlayerSessionId, "psess-mine");
    EXPECT_EQ(gameLift->ServerIp, "127.0.0.1");
    EXPECT_EQ(gameLift->ServerPort, 1);
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].tag, "playball_match");
    // The completing poll counts as well: three SEARCHING answers plus this one give "4".
    EXPECT_EQ(analytics[0].parameters, (FirebaseMng::EventParameters{{"MatchConnectTimeValue", "4"}}));
    // The game-server client is on its way (its time-out armed); the session id went nowhere else.
    EXPECT_TRUE(CNetworkManager::Instance()->IsConnectionTimeoutArmed());
    EXPECT_FALSE(log.Contains("psess-mine"));
    // Final: no further poll.
    Seconds(2.0);
    // Two seconds is twice the poll interval, so a poll left over from the finished search would
    // have sent its describe by now.
    EXPECT_EQ(matchmaking->PendingDescribes(), 0u);
}

// Takes each final status through one search and checks the events, the ticket and the counter.
// Only the time-out of the normal configuration is hidden from the player: a bot search takes its
// place and no TimeOut event is raised.
TEST_F(GameLiftTest, TicketEventTable) {
    struct Row {
        const char* name;
        MatchType type;
        const char* status;
        const char* configuration;
        std::vector<std::string> events;  // after StartResult
        // When true the row expects a second start request, which the test then plays through to a
        // completed match.
        bool restartsAsBot;
    };
    const Row rows[] = {
        {"normal time-out restarts as bot", MatchType::NORMAL, "TIMED_OUT", "korrinball-se-normal", {}, true},
        {"bot time-out", MatchType::BOT, "TIMED_OUT", "korrinball-se-normal-bot", {"TimeOut"}, false},
        {"tutorial bot time-out",
         MatchType::TUTORIAL_BOT,
         "TIMED_OUT",
         "korrinball-se-normal-tutorial-bot",
         {"TimeOut"},
         false},
        {"friend time-out",
         MatchType::FRIEND,
         "TIMED_OUT",
         "korrinball-se-normal-friend",
         {"TimeOut"},
         false},
        {"time-out of a configuration we don't know",
         MatchType::BOT,
         "TIMED_OUT",
         "arn:other",
         {"TimeOut"},
         false},
        {"cancelled", MatchType::NORMAL, "CANCELLED", "korrinball-se-normal", {"Cancel"}, false},
        {"failed", MatchType::BOT, "FAILED", "korrinball-se-normal-bot", {"Cancel"}, false},
    };
    // All rows share one manager, so each must end with no ticket held, or the next StartAccepted
    // would fail.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        matchmaking->starts.clear();
        StartAccepted(row.type);
        // Brings MatchConnectTime to 1 first, so that the later check for 0 proves a reset and not
        // just a counter that never moved.
        PollAnswered(ScriptedMatchmaking::Ticket("SEARCHING", row.configuration));
        PollAnswered(ScriptedMatchmaking::Ticket(row.status, row.configuration));
        // For the bot time-out this becomes StartResult, TimeOut. For the restarting row it stays
        // StartResult alone, since the new search has not been answered yet.
        std::vector<std::string> expected = {"StartResult"};
        expected.insert(expected.end(), row.events.begin(), row.events.end());
        EXPECT_EQ(events, expected);
        // Holds for the restarting row as well: its second start is on its way, but no ticket id
        // is stored before the service accepts it.
        EXPECT_EQ(gameLift->MatchmakingTicketId, "");
        if (row.restartsAsBot) {
            // The second request was sent while the time-out was being handled, without another
            // call from the test. The check is fatal because starts[1] is read next.
            ASSERT_EQ(matchmaking->starts.size(), 2u);
            EXPECT_EQ(matchmaking->starts[1].ConfigurationName, "korrinball-se-normal-bot");
            EXPECT_EQ(matchmaking->starts[1].Players[0].PlayerAttributes.at("room").N, 0.0);
            EXPECT_EQ(GameContext::Instance()->MatchType(), MatchType::BOT);
            // The count goes on over both searches.
            EXPECT_EQ(gameLift->MatchConnectTime, 2);
            ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted("T-bot")));
            engine.Step(1, 0.125);
            PollAnswered(ScriptedMatchmaking::Completed("korrinball-se-normal-bot", PlayerId(), "psess-b",
                                                        "127.0.0.1", 1));
            ASSERT_FALSE(analytics.empty());
            // One count each for SEARCHING, TIMED_OUT and the bot search's COMPLETED gives "3", so
            // the reported wait covers both searches.
            EXPECT_EQ(analytics.back().parameters[0].second, "3");
            // Completing the match set the game-server client going; it is shut down here so that
            // it does not run on into the next row.
            CNetworkManager::Instance()->Disconnect();
        } else {
            EXPECT_EQ(matchmaking->starts.size(), 1u);
            // A search that ends for good clears the counter, so the next one counts from zero.
            EXPECT_EQ(gameLift->MatchConnectTime, 0);
        }
    }
}

// Three ways for a start to fail, one outcome: a single Cancel event, no ticket and no poll
// waiting.
TEST_F(GameLiftTest, RefusedOrFailedStartGoesBackHome) {
    struct Row {
        const char* name;
        ScriptedMatchmaking::StartAnswer answer;
    };
    // Status 200 with the ticket id left empty: a successful status alone is not enough to count
    // as accepted.
    platform::StartMatchmakingResponse noId;
    noId.HttpStatusCode = 200;
    platform::StartMatchmakingResponse refused;
    refused.HttpStatusCode = 400;
    // The first row's fault carries a response with status 400, the last one's carries no response
    // at all, so the handling must not depend on having one.
    const Row rows[] = {
        {"status not 200", ScriptedMatchmaking::StartAnswer::Fault("InvalidRequestException", refused)},
        {"empty ticket id", ScriptedMatchmaking::StartAnswer::Done(noId)},
        {"call failed", ScriptedMatchmaking::StartAnswer::Fault("connection refused")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        gameLift->StartMatchmaking(MatchType::NORMAL, 0, true);
        ASSERT_TRUE(matchmaking->AnswerStart(row.answer));
        engine.Step(1, 0.125);
        // StartResult is absent: that event belongs to accepted starts.
        EXPECT_EQ(events, (std::vector<std::string>{"Cancel"}));
        EXPECT_EQ(gameLift->MatchmakingTicketId, "");
        EXPECT_FALSE(gameLift->IsPollPending());
        EXPECT_TRUE(log.Contains("start match making fail"));
    }
}

// A poll that brings no ticket back, by a fault or by an empty list, ends the search. If the
// manager kept the ticket, every later start would be turned away as already held.
TEST_F(GameLiftTest, AFailedPollLetsGoOfTheTicketSoTheNextSearchStarts) {
    StartAccepted(MatchType::NORMAL);
    PollAnswered(ScriptedMatchmaking::DescribeAnswer::Fault("timed out"));
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Cancel"}));
    EXPECT_EQ(gameLift->MatchmakingTicketId, "");
    // The service is told, so the ticket is not matched after all.
    EXPECT_EQ(matchmaking->asyncStops, (std::vector<std::string>{"T1"}));
    // An empty list does the same.
    StartAccepted(MatchType::NORMAL, "T2");
    platform::DescribeMatchmakingResponse none;
    none.HttpStatusCode = 200;
    PollAnswered(ScriptedMatchmaking::DescribeAnswer::Done(none));
    EXPECT_EQ(gameLift->MatchmakingTicketId, "");
    // One start for each of the two searches: neither failure started a replacement search.
    EXPECT_EQ(matchmaking->starts.size(), 2u);
}

// Covers both stages at which a search counts as held: before the service has answered the start,
// and after the ticket id is known.
TEST_F(GameLiftTest, ASecondStartWhileATicketIsHeldOnlyLogs) {
    gameLift->StartMatchmaking(MatchType::NORMAL, 0, true);
    // Still being asked for: held as well.
    gameLift->StartMatchmaking(MatchType::BOT, 0, true);
    EXPECT_EQ(matchmaking->starts.size(), 1u);
    ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted("T1")));
    engine.Step(1, 0.125);
    events.clear();
    gameLift->StartMatchmaking(MatchType::BOT, 0, true);
    EXPECT_EQ(matchmaking->starts.size(), 1u);
    // One line for each start that was turned away, the first before the answer and the second
    // after it.
    EXPECT_EQ(log.Count("TicketId Already Exist"), 2);
    EXPECT_TRUE(events.empty());
    // A start that is turned away must leave the match type alone, or the running NORMAL search
    // would go on under BOT.
    EXPECT_EQ(GameContext::Instance()->MatchType(), MatchType::NORMAL);
}

TEST_F(GameLiftTest, CancelWhileAPollWaitsSendsNoDescribe) {
    StartAccepted(MatchType::NORMAL);
    // Half of the one-second wait: the poll is set up but has sent nothing.
    Seconds(0.5);
    ASSERT_TRUE(gameLift->IsPollPending());
    gameLift->StopMatchmaking();
    // There is no engine step between the stop and these checks: an accepted stop raises Cancel
    // and clears the ticket within the call.
    EXPECT_EQ(matchmaking->stops, (std::vector<std::string>{"T1"}));
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Cancel"}));
    EXPECT_EQ(gameLift->MatchmakingTicketId, "");
    // Three poll intervals, enough for a poll that survived the stop to show itself.
    Seconds(3.0);
    EXPECT_TRUE(matchmaking->describes.empty());
    // Nothing held: a stop only logs.
    events.clear();
    gameLift->StopMatchmaking();
    EXPECT_TRUE(log.Contains("TicketId None"));
    EXPECT_TRUE(events.empty());
}

// Here the describe has already gone out when the player cancels, so its answer arrives for a
// ticket the manager no longer holds and must change nothing.
TEST_F(GameLiftTest, CancelWhileADescribeIsOnItsWayIgnoresItsAnswer) {
    StartAccepted(MatchType::NORMAL);
    Seconds(1.0);
    ASSERT_EQ(matchmaking->PendingDescribes(), 1u);
    gameLift->StopMatchmaking();
    ASSERT_TRUE(
        matchmaking->AnswerDescribe(ScriptedMatchmaking::Ticket("CANCELLED", "korrinball-se-normal")));
    engine.Step(1, 0.125);
    // One cancel, not two.
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Cancel"}));
}

// Closing the friend popup right after making a code: the start is still on its way, so its
// ticket is let go when the answer comes, before anything can match it.
TEST_F(GameLiftTest, AStopBeforeTheStartIsAnsweredLetsItsTicketGo) {
    gameLift->StartMatchmaking(MatchType::FRIEND, 1234, false);
    gameLift->StopMatchmaking();
    // There is no ticket id to stop yet, so the stop is only remembered and the player hears
    // nothing until the start is answered.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted("T1")));
    engine.Step(1, 0.125);
    EXPECT_EQ(matchmaking->asyncStops, (std::vector<std::string>{"T1"}));
    // Accepted by the service, but already stopped by the player, so Cancel comes and StartResult
    // does not.
    EXPECT_EQ(events, (std::vector<std::string>{"Cancel"}));
    EXPECT_EQ(gameLift->MatchmakingTicketId, "");
    Seconds(3.0);
    EXPECT_TRUE(matchmaking->describes.empty());

    // A search asked for meanwhile starts once the stopped one has been let go.
    events.clear();
    gameLift->StartMatchmaking(MatchType::FRIEND, 1234, false);
    gameLift->StopMatchmaking();
    gameLift->StartMatchmaking(MatchType::BOT, 0, true);
    // The second friend request is the latest of the two; the bot search waits, because the
    // stopped one is still unanswered.
    EXPECT_EQ(matchmaking->starts.size(), 2u);
    ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted("T2")));
    engine.Step(1, 0.125);
    EXPECT_EQ(matchmaking->asyncStops, (std::vector<std::string>{"T1", "T2"}));
    // Answering the stopped search released T2 and sent the waiting bot request in the same step.
    ASSERT_EQ(matchmaking->starts.size(), 3u);
    EXPECT_EQ(matchmaking->starts.back().ConfigurationName, "korrinball-se-normal-bot");
    ASSERT_TRUE(matchmaking->AnswerStart(ScriptedMatchmaking::Accepted("T3")));
    engine.Step(1, 0.125);
    EXPECT_EQ(gameLift->MatchmakingTicketId, "T3");
    // The list was cleared before this round, so the lone StartResult is the bot search's. No
    // Cancel is raised for the stopped search when another is waiting to follow it.
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult"}));
}

// When the service refuses the stop, the ticket may still be matched, so the manager keeps it and
// goes on polling. The Cancel event then comes from the poll that reports CANCELLED.
TEST_F(GameLiftTest, AFailedStopKeepsTheTicketPolled) {
    StartAccepted(MatchType::NORMAL);
    platform::StopMatchmakingResponse refused;
    refused.HttpStatusCode = 400;
    // Set before the call because StopMatchmaking uses the answer at once; no step follows before
    // the checks.
    matchmaking->stopAnswer = ScriptedMatchmaking::StopAnswer::Fault("NotFoundException", refused);
    gameLift->StopMatchmaking();
    EXPECT_EQ(gameLift->MatchmakingTicketId, "T1");
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult"}));
    PollAnswered(ScriptedMatchmaking::Ticket("CANCELLED", "korrinball-se-normal"));
    EXPECT_EQ(events, (std::vector<std::string>{"StartResult", "Cancel"}));
}

TEST_F(GameLiftTest, ANonFinalTicketIsPolledOncePerSecond) {
    StartAccepted(MatchType::FRIEND);
    // Each poll waits one second from the answer before it (handled in the frame after it came).
    for (int i = 0; i < 5; ++i) {
        // 0.875 and 0.125 are exact in binary, so together they make exactly one second and the
        // poll falls due in the following step, not a frame early or late.
        Seconds(0.875);
        EXPECT_EQ(matchmaking->PendingDescribes(), 0u) << "poll " << i << " came early";
        engine.Step(1, 0.125);
        ASSERT_TRUE(matchmaking->AnswerDescribe(
            ScriptedMatchmaking::Ticket("SEARCHING", "korrinball-se-normal-friend")));
        engine.Step(1, 0.125);
    }
    EXPECT_EQ(gameLift->MatchConnectTime, 5);
}

// Runs without the fixture, so no engine drains the queue and nothing runs until RunQueued is
// called.
TEST(DoOnMainThreadTest, ActionsRunInQueueOrderAndOnesQueuedWhileRunningRunInTheSameStep) {
    // The queue is static and outlives a test, so leftovers from an earlier one are dropped first.
    DoOnMainThread::Clear();
    std::vector<int> order;
    std::thread a([&] {
        // i is captured by value because the action runs long after the loop. The worker only
        // queues; order itself is touched on the main thread alone.
        for (int i = 0; i < 50; ++i) DoOnMainThread::ExecuteOnMainThread([&order, i] { order.push_back(i); });
    });
    // Joining first fixes the order: all 50 actions are in the queue before 100 is added.
    a.join();
    DoOnMainThread::ExecuteOnMainThread([&] {
        order.push_back(100);
        DoOnMainThread::ExecuteOnMainThread([&] { order.push_back(101); });
    });
    // A throwing action must not take the ones behind it down with it; 102 below shows that the
    // queue carries on.
    DoOnMainThread::ExecuteOnMainThread([] { throw std::runtime_error("boom"); });
    DoOnMainThread::ExecuteOnMainThread([&] { order.push_back(102); });
    EXPECT_TRUE(order.empty());
    DoOnMainThread::RunQueued();
    ASSERT_EQ(order.size(), 53u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    // 101 was queued while 100 ran, when 102 was already waiting, so it goes behind 102 but still
    // runs in the same call.
    EXPECT_EQ(std::vector<int>(order.begin() + 50, order.end()), (std::vector<int>{100, 102, 101}));
    EXPECT_EQ(DoOnMainThread::Pending(), 0u);
}

}  // namespace
