/*
 * Checks the life of a matchmaking ticket in TicketStore without a network or real waiting. The
 * fixture's store reads its time from the member now and asks a ScriptedHook for pairings, so each
 * test moves the clock, calls Tick() and looks at the resulting status. Tests of the normal path
 * start tickets, script the hook's answer, tick, and complete or fail the placement. The last test
 * builds its own store and checks which start requests are refused.
 */
#include "server/backend/TicketStore.h"

#include <gtest/gtest.h>

#include <functional>

using namespace backend;
using namespace std::chrono_literals;

namespace {

// Builds a player that passes the store's checks, with the numeric attributes elo and room in the
// service's {"N": value} form.
MatchmakingPlayer Player(const std::string& id, double room = 0) {
    MatchmakingPlayer p;
    p.PlayerId = id;
    p.PlayerAttributes = {{"elo", {{"N", 0}}}, {"room", {{"N", room}}}};
    return p;
}

// A hook whose answer each test scripts; it records what it was shown.
class ScriptedHook : public PairingHook {
public:
    std::function<std::vector<PairingOutcome>(const std::string&, const std::vector<Ticket>&)> answer;
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;

    std::vector<PairingOutcome> Pair(const std::string& configuration, const std::vector<Ticket>& searching,
                                     SteadyClock::time_point) override {
        std::vector<std::string> ids;
        for (const auto& t : searching) ids.push_back(t.TicketId);
        calls.emplace_back(configuration, ids);
        // Without a script nothing is paired, so the tickets just go on searching.
        return answer ? answer(configuration, searching) : std::vector<PairingOutcome>{};
    }
};

class TicketStoreTest : public ::testing::Test {
protected:
    // The store gets a clock that reads now through this, so a test passes time by adding to the
    // member; Tick() then acts on it.
    TicketStoreTest() : store(TicketStore::DefaultOptions(), [this] { return now; }) {
        store.SetPairingHook(hook);
    }

    // Expects the start to succeed; a refusal is reported with the store's message and gives an
    // empty id.
    std::string Start(const std::string& configuration, const std::string& id, const std::string& player) {
        auto r = store.Start(configuration, id, {Player(player)});
        EXPECT_FALSE(r.error) << (r.error ? r.error->Message : "");
        return r.ticket ? r.ticket->TicketId : std::string();
    }
    // "GONE" stands for a ticket the store no longer knows, so that a comparison fails instead of
    // reading an empty result.
    std::string Status(const std::string& id) { return store.Get(id) ? store.Get(id)->Status : "GONE"; }

    // now and hook are declared before store because members are built in this order: the store's
    // clock reads the one, and the constructor body hands over the other.
    SteadyClock::time_point now{};
    std::shared_ptr<ScriptedHook> hook = std::make_shared<ScriptedHook>();
    TicketStore store;
};

GameSessionConnectionInfo Session(std::vector<MatchedPlayerSession> sessions) {
    GameSessionConnectionInfo c;
    c.IpAddress = "127.0.0.1";
    c.Port = 7760;
    c.MatchedPlayerSessions = std::move(sessions);
    return c;
}

}  // namespace

TEST_F(TicketStoreTest, TicketMovesQueuedSearchingCompletedAndShowsOnlyItsOwnSession) {
    std::string a = Start(kConfigurationNormal, "a", "alice");
    std::string b = Start(kConfigurationNormal, "b", "bob");
    // Start only queues a ticket; the next Tick() moves it to SEARCHING and shows it to the hook.
    EXPECT_EQ(Status(a), kStatusQueued);

    store.Tick();  // the hook sees the searching tickets oldest first, and pairs nothing yet
    EXPECT_EQ(Status(a), kStatusSearching);
    ASSERT_EQ(hook->calls.size(), 1u);
    EXPECT_EQ(hook->calls[0].first, kConfigurationNormal);
    EXPECT_EQ(hook->calls[0].second, (std::vector<std::string>{"a", "b"}));

    // The outcome names both sessions at once, and it is the store that has to split them between
    // the two tickets.
    hook->answer = [](const std::string&, const std::vector<Ticket>& searching) {
        return std::vector<PairingOutcome>{
            PairingOutcome::Complete({searching[0].TicketId, searching[1].TicketId},
                                     Session({{"alice", "psess-a"}, {"bob", "psess-b"}}))};
    };
    now += 1s;
    store.Tick();
    auto ta = store.Get(a), tb = store.Get(b);
    ASSERT_TRUE(ta && tb);
    EXPECT_EQ(ta->Status, kStatusCompleted);
    ASSERT_TRUE(ta->ConnectionInfo);
    EXPECT_EQ(ta->ConnectionInfo->IpAddress, "127.0.0.1");
    EXPECT_EQ(ta->ConnectionInfo->Port, 7760);
    // A session id is a login: each ticket carries its own player's only.
    ASSERT_EQ(ta->ConnectionInfo->MatchedPlayerSessions.size(), 1u);
    EXPECT_EQ(ta->ConnectionInfo->MatchedPlayerSessions[0].PlayerSessionId, "psess-a");
    ASSERT_EQ(tb->ConnectionInfo->MatchedPlayerSessions.size(), 1u);
    EXPECT_EQ(tb->ConnectionInfo->MatchedPlayerSessions[0].PlayerSessionId, "psess-b");
    EXPECT_TRUE(ta->EndTime.has_value());
}

TEST_F(TicketStoreTest, TimeOutsFollowEachConfiguration) {
    std::string normal = Start(kConfigurationNormal, "n", "p1");
    std::string bot = Start(kConfigurationBot, "b", "p2");
    std::string friendly = Start(kConfigurationFriend, "f", "p3");
    // The limits checked here are 20 s for normal, 30 s for bot and 90 s for friend. The clock
    // stops at 19, 20, 30 and 90 s, so a ticket ends exactly when its limit is reached.
    store.Tick();
    now += 19s;
    store.Tick();
    EXPECT_EQ(Status(normal), kStatusSearching);
    now += 1s;
    store.Tick();
    EXPECT_EQ(Status(normal), kStatusTimedOut);
    EXPECT_EQ(store.Get(normal)->ConfigurationName, kConfigurationNormal);
    EXPECT_EQ(Status(bot), kStatusSearching);
    now += 10s;
    store.Tick();
    EXPECT_EQ(Status(bot), kStatusTimedOut);
    EXPECT_EQ(Status(friendly), kStatusSearching);
    now += 60s;  // 90 s in all
    store.Tick();
    EXPECT_EQ(Status(friendly), kStatusTimedOut);
}

TEST_F(TicketStoreTest, StopCancelsALiveTicketOnlyOnce) {
    std::string a = Start(kConfigurationFriend, "a", "p");
    // Stop returns an error or nothing, so false means that it worked.
    EXPECT_FALSE(store.Stop(a));
    EXPECT_EQ(Status(a), kStatusCancelled);
    auto again = store.Stop(a);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Type, "InvalidRequestException");
    auto unknown = store.Stop("nope");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Type, "NotFoundException");
    // A cancelled ticket is not offered to the hook any more.
    store.Tick();
    // No ticket is searching, so the hook is not called at all, not even with an empty list.
    EXPECT_TRUE(hook->calls.empty());
}

TEST_F(TicketStoreTest, PlacementCompletesLaterOrFailsWhenNobodyAnswers) {
    Start(kConfigurationBot, "a", "alice");
    Start(kConfigurationBot, "b", "bob");
    // Each ticket gets a placement of its own, "place-a" and "place-b", so one can be answered
    // while the other runs into its timeout.
    hook->answer = [](const std::string&, const std::vector<Ticket>& searching) {
        std::vector<PairingOutcome> out;
        for (const auto& t : searching)
            out.push_back(PairingOutcome::Placing({t.TicketId}, "place-" + t.TicketId));
        return out;
    };
    store.Tick();
    EXPECT_EQ(Status("a"), kStatusPlacing);
    auto refused = store.Stop("a");
    ASSERT_TRUE(refused);  // being placed: too late to cancel

    EXPECT_TRUE(store.CompletePlacement("place-a", Session({{"alice", "psess-a"}})));
    EXPECT_EQ(Status("a"), kStatusCompleted);
    // The first answer used the placement up, so a repeated one is refused.
    EXPECT_FALSE(store.CompletePlacement("place-a", Session({})));  // answered once

    // The clock moves by exactly the timeout, and reaching it is enough to fail b, whose placement
    // nobody answered.
    now += store.GetOptions().placementTimeout;
    store.Tick();
    EXPECT_EQ(Status("b"), kStatusFailed);
    EXPECT_EQ(store.Get("b")->StatusReason, "PLACEMENT_TIMED_OUT");
    // An answer that comes after the timeout does not revive the ticket.
    EXPECT_FALSE(store.CompletePlacement("place-b", Session({})));
}

TEST_F(TicketStoreTest, OutcomesNamingTicketsThatAreNotSearchingAreIgnoredWhole) {
    Start(kConfigurationNormal, "a", "alice");
    Start(kConfigurationNormal, "b", "bob");
    // "ghost" does not exist, so the first outcome is dropped as a whole and a is not completed
    // alone. The second outcome stands by itself and still fails b.
    hook->answer = [](const std::string&, const std::vector<Ticket>&) {
        return std::vector<PairingOutcome>{PairingOutcome::Complete({"a", "ghost"}, Session({})),
                                           PairingOutcome::Fail({"b"}, "RULES", "refused")};
    };
    store.Tick();
    EXPECT_EQ(Status("a"), kStatusSearching);
    EXPECT_EQ(Status("b"), kStatusFailed);
    EXPECT_EQ(store.Get("b")->StatusMessage, "refused");
}

TEST_F(TicketStoreTest, FinishedTicketsAreForgottenAfterTheirRetention) {
    Start(kConfigurationNormal, "a", "p");
    store.Stop("a");
    // The retention counts from the end of the ticket: one second before it is over the ticket can
    // still be read, and at the full time it is gone.
    now += store.GetOptions().retainFinished - 1s;
    store.Tick();
    EXPECT_TRUE(store.Get("a"));
    now += 1s;
    store.Tick();
    EXPECT_FALSE(store.Get("a"));
}

TEST(TicketStoreStart, RefusesBadRequestsInTheServiceShape) {
    TicketStore::Options options = TicketStore::DefaultOptions();
    // With room for one live ticket, the second valid start already exceeds the limit.
    options.maxLiveTickets = 1;
    TicketStore store(options);
    struct Case {
        std::string configuration, ticketId;
        std::vector<MatchmakingPlayer> players;
        std::string type;
    };
    MatchmakingPlayer badAttribute = Player("p");
    // The attribute is marked as a number but holds text.
    badAttribute.PlayerAttributes["elo"] = {{"N", "not a number"}};
    // Each case has one fault: an unknown configuration, an id with forbidden characters, no
    // player, two players, an empty player id and a bad attribute.
    std::vector<Case> cases = {
        {"no-such-configuration", "t", {Player("p")}, "NotFoundException"},
        {kConfigurationNormal, "bad id!", {Player("p")}, "InvalidRequestException"},
        {kConfigurationNormal, "t", {}, "InvalidRequestException"},
        {kConfigurationNormal, "t", {Player("p"), Player("q")}, "InvalidRequestException"},
        {kConfigurationNormal, "t", {Player("")}, "InvalidRequestException"},
        {kConfigurationNormal, "t", {badAttribute}, "InvalidRequestException"},
    };
    for (const auto& c : cases) {
        auto r = store.Start(c.configuration, c.ticketId, c.players);
        ASSERT_TRUE(r.error) << c.configuration << " " << c.ticketId;
        EXPECT_EQ(r.error->Type, c.type) << r.error->Message;
    }
    // This start succeeds under a limit of one, so the refused requests above took up no place.
    // The empty id asks the store to make one, and a GUID has 32 hex digits and 4 hyphens.
    auto first = store.Start(kConfigurationNormal, "", {Player("p")});
    ASSERT_TRUE(first.ticket);
    EXPECT_EQ(first.ticket->TicketId.size(), 36u);  // a new GUID
    // The store is already full here, yet the answer is about the id: a duplicate is noticed
    // before the limit.
    auto duplicate = store.Start(kConfigurationNormal, first.ticket->TicketId, {Player("p")});
    ASSERT_TRUE(duplicate.error);
    EXPECT_EQ(duplicate.error->Type, "InvalidRequestException");
    auto full = store.Start(kConfigurationNormal, "other", {Player("p")});
    ASSERT_TRUE(full.error);
    EXPECT_EQ(full.error->Type, "LimitExceededException");
}
