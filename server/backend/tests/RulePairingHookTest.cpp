/*
 * Checks which tickets RulePairingHook puts together under each configuration, and when. Each test
 * hands Pair a list of searching tickets and a point in time, so no clock or waiting is involved,
 * and compares the outcomes with the expected groups. A RecordingCreator takes the place of the
 * game servers: it says whether one is available, accepts or refuses placements and keeps the
 * accepted ones.
 */
#include "server/backend/RulePairingHook.h"

#include <gtest/gtest.h>

#include <set>

using namespace backend;
using namespace std::chrono_literals;

namespace {

// The two flags can be changed between calls of Pair, since the hook shares this object with the
// test.
class RecordingCreator : public SessionCreator {
public:
    bool available = true;
    bool accept = true;
    std::vector<SessionRequest> placed;

    bool Available() override { return available; }
    bool PlaceSession(const SessionRequest& request) override {
        // A refused request is not recorded, so placed holds accepted placements only.
        if (accept) placed.push_back(request);
        return accept;
    }
};

// Builds a ticket that is already SEARCHING, as Pair expects. The default start is the zero time
// point, so a time passed to Pair equals the ticket's age.
Ticket MakeTicket(const std::string& id, const std::string& player, double room = 0,
                  SteadyClock::time_point started = {}) {
    Ticket t;
    t.TicketId = id;
    t.Status = kStatusSearching;
    MatchmakingPlayer p;
    p.PlayerId = player;
    p.PlayerAttributes = {{"elo", {{"N", 0}}}, {"room", {{"N", room}}}};
    t.Players = {p};
    t.started = started;
    return t;
}

// Reduces outcomes to sets of ticket ids: the order inside a pair does not matter, but the order
// of the groups does. It also checks that each outcome is Placing, as the match is complete only
// once a game server accepts.
std::vector<std::set<std::string>> Groups(const std::vector<PairingOutcome>& outcomes) {
    std::vector<std::set<std::string>> out;
    for (const auto& o : outcomes) {
        EXPECT_EQ(o.kind, PairingOutcome::Kind::Placing);
        out.emplace_back(o.ticketIds.begin(), o.ticketIds.end());
    }
    return out;
}

// Equal bounds take the randomness out of the bot delay.
RulePairingHook::Rules FixedBotDelay(SteadyClock::duration d) {
    RulePairingHook::Rules rules;
    rules.botDelayMin = rules.botDelayMax = d;
    return rules;
}

}  // namespace

TEST(RulePairingHook, NormalPairsOldestTicketsOfDifferentPlayers) {
    auto creator = std::make_shared<RecordingCreator>();
    RulePairingHook hook(creator);
    auto outcomes = hook.Pair(kConfigurationNormal,
                              {MakeTicket("t1", "ann"), MakeTicket("t2", "ann"), MakeTicket("t3", "ben"),
                               MakeTicket("t4", "cat"), MakeTicket("t5", "dan")},
                              {});
    // ann's second ticket never meets ann; t5 waits for a partner.
    EXPECT_EQ(Groups(outcomes), (std::vector<std::set<std::string>>{{"t1", "t3"}, {"t2", "t4"}}));
    ASSERT_EQ(creator->placed.size(), 2u);
    EXPECT_EQ(creator->placed[0].configurationName, kConfigurationNormal);
    // The outcome and the request carry the same placement id, which is what ties a game server's
    // later answer to these tickets.
    EXPECT_EQ(creator->placed[0].placementId, outcomes[0].placementId);
    EXPECT_EQ(creator->placed[0].tickets.size(), 2u);
}

TEST(RulePairingHook, FriendPairsOnlyEqualRooms) {
    auto creator = std::make_shared<RecordingCreator>();
    RulePairingHook hook(creator);
    // Only a and c share a room, 1234. The rooms 4321 and 9999 have one ticket each, and those two
    // are not paired with each other.
    auto outcomes = hook.Pair(kConfigurationFriend,
                              {MakeTicket("a", "ann", 1234), MakeTicket("b", "ben", 4321),
                               MakeTicket("c", "cat", 1234), MakeTicket("d", "dan", 9999)},
                              {});
    EXPECT_EQ(Groups(outcomes), (std::vector<std::set<std::string>>{{"a", "c"}}));
}

TEST(RulePairingHook, BotTicketsGoAloneOnceTheirDelayHasPassed) {
    auto creator = std::make_shared<RecordingCreator>();
    RulePairingHook hook(creator, FixedBotDelay(3s));
    SteadyClock::time_point t0{};
    // With a delay of 3 s, a is due at t0 + 3 s and b, which started 1 s later, at t0 + 4 s. The
    // calls below check 2 s (neither), 3 s (only a) and 4 s (b).
    std::vector<Ticket> searching = {MakeTicket("a", "ann", 0, t0), MakeTicket("b", "ben", 0, t0 + 1s)};
    EXPECT_TRUE(hook.Pair(kConfigurationBot, searching, t0 + 2s).empty());
    EXPECT_EQ(Groups(hook.Pair(kConfigurationBot, searching, t0 + 3s)),
              (std::vector<std::set<std::string>>{{"a"}}));
    EXPECT_EQ(Groups(hook.Pair(kConfigurationTutorialBot, {searching[1]}, t0 + 4s)),
              (std::vector<std::set<std::string>>{{"b"}}));
}

TEST(RulePairingHook, BotDelaysAreDrawnWithinTheRange) {
    auto creator = std::make_shared<RecordingCreator>();
    RulePairingHook::Rules rules;  // 2 to 4 s
    // A fixed seed makes the drawn delays the same in each run.
    rules.seed = 7;
    RulePairingHook hook(creator, rules);
    std::vector<Ticket> searching;
    for (int i = 0; i < 50; ++i)
        searching.push_back(MakeTicket("t" + std::to_string(i), "p" + std::to_string(i)));
    // One millisecond below the 2 s minimum no ticket may be due, whatever was drawn.
    EXPECT_TRUE(hook.Pair(kConfigurationBot, searching, SteadyClock::time_point{} + 1999ms).empty());
    // 3 s is the middle of the range, so of 50 drawn delays some have passed and some have not;
    // equal delays for all would give 0 or 50.
    auto some = hook.Pair(kConfigurationBot, searching, SteadyClock::time_point{} + 3s);
    EXPECT_GT(some.size(), 0u);
    EXPECT_LT(some.size(), 50u);
    std::vector<Ticket> rest;
    std::set<std::string> done;
    // A bot outcome holds a single ticket, so its first id is enough.
    for (const auto& o : some) done.insert(o.ticketIds[0]);
    for (const auto& t : searching) {
        if (!done.count(t.TicketId)) rest.push_back(t);
    }
    // At the 4 s maximum each remaining ticket must be due.
    EXPECT_EQ(hook.Pair(kConfigurationBot, rest, SteadyClock::time_point{} + 4s).size(), rest.size());
}

TEST(RulePairingHook, NothingIsPairedWithoutAGameServer) {
    auto creator = std::make_shared<RecordingCreator>();
    creator->available = false;
    // The delay is zero, so the bot ticket below is held back by availability alone.
    RulePairingHook hook(creator, FixedBotDelay(0s));
    EXPECT_TRUE(
        hook.Pair(kConfigurationNormal, {MakeTicket("a", "ann"), MakeTicket("b", "ben")}, {}).empty());
    EXPECT_TRUE(hook.Pair(kConfigurationBot, {MakeTicket("c", "cat")}, {}).empty());
    // A hook without a creator behaves as if no game server were available.
    RulePairingHook none(nullptr);
    EXPECT_TRUE(
        none.Pair(kConfigurationNormal, {MakeTicket("a", "ann"), MakeTicket("b", "ben")}, {}).empty());
    // A placement the creator refuses leaves the tickets searching.
    creator->available = true;
    creator->accept = false;
    EXPECT_TRUE(
        hook.Pair(kConfigurationNormal, {MakeTicket("a", "ann"), MakeTicket("b", "ben")}, {}).empty());
}
