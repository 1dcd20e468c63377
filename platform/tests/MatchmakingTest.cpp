/*
 * Runs the matchmaking client against a backend inside the test and checks ticket states, faulted
 * results and request signing. Tests start, describe and stop tickets through the client, while
 * time and pairing move by hand: Advance shifts the backend's clock and Tick lets it act on
 * waiting tickets. InstantPairing is installed as the backend's hook, so two searching tickets of
 * one configuration become a match on the next Tick. Await turns callback calls into returned
 * results, so a test reads from top to bottom.
 */
#include "platform/Matchmaking.h"
#include "platform/Settings.h"

#include "LocalBackend.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Pairs every two NORMAL tickets at once with a fixed game server, as a scripted game server would.
class InstantPairing : public backend::PairingHook {
public:
    std::vector<backend::PairingOutcome> Pair(const std::string& configuration,
                                              const std::vector<backend::Ticket>& searching,
                                              backend::SteadyClock::time_point) override {
        std::vector<backend::PairingOutcome> out;
        // Tickets of other configurations get no outcome, which lets the friend ticket below stay
        // in SEARCHING until it times out.
        if (configuration != "korrinball-se-normal") return out;
        // Takes neighbours in list order: with three tickets, 0 and 1 are paired and 2 is left for
        // a later call. Writing the bound as i + 1 also keeps an empty list from wrapping around
        // the unsigned size.
        for (std::size_t i = 0; i + 1 < searching.size(); i += 2) {
            backend::GameSessionConnectionInfo info;
            info.IpAddress = "127.0.0.1";
            info.Port = 7760;
            for (std::size_t k = i; k < i + 2; ++k) {
                // Session ids are derived from the player id, so a test can predict them:
                // Team-Anm-1 gets psess-Team-Anm-1. Players[0] relies on a ticket having at least
                // one player, which Request provides.
                info.MatchedPlayerSessions.push_back(
                    {searching[k].Players[0].PlayerId, "psess-" + searching[k].Players[0].PlayerId});
            }
            out.push_back(
                backend::PairingOutcome::Complete({searching[i].TicketId, searching[i + 1].TicketId}, info));
        }
        return out;
    }
};

// Builds a one-player request. The room travels as a numeric player attribute and is 0 unless a
// test passes one.
StartMatchmakingRequest Request(const std::string& configuration, const std::string& ticket,
                                const std::string& player, int room = 0) {
    StartMatchmakingRequest r;
    r.ConfigurationName = configuration;
    r.TicketId = ticket;
    MatchmakingPlayer p;
    p.PlayerId = player;
    p.PlayerAttributes["elo"] = PlayerAttribute::Number(0);
    p.PlayerAttributes["room"] = PlayerAttribute::Number(room);
    r.Players = {p};
    return r;
}

class MatchmakingTest : public ::testing::Test {
protected:
    // The client needs the backend's URL, so backend must stay declared before client: members are
    // built in declaration order and destroyed in reverse.
    MatchmakingTest() : client(*Url::Parse(backend.Url()), "ap-northeast-1", {}) {
        backend.Server().SetPairingHook(std::make_shared<InstantPairing>());
    }
    AsyncResult<StartMatchmakingResponse> Start(const StartMatchmakingRequest& r) {
        return Await<StartMatchmakingResponse>([&](auto done) { client.StartMatchmakingAsync(r, done); });
    }
    // Asks for a single ticket by id and expects exactly one back.
    MatchmakingTicket Describe(const std::string& id) {
        auto r = Await<DescribeMatchmakingResponse>(
            [&](auto done) { client.DescribeMatchmakingAsync({id}, done); });
        EXPECT_TRUE(r.IsCompleted()) << r.error;
        EXPECT_EQ(r.value.TicketList.size(), 1u);
        // EXPECT does not end the function, so an empty list has to be handled here; a default
        // ticket makes the caller's checks fail instead of reading past the end.
        return r.value.TicketList.empty() ? MatchmakingTicket{} : r.value.TicketList[0];
    }

    LocalBackend backend;
    MatchmakingClient client;
};

}  // namespace

TEST_F(MatchmakingTest, TicketLifeCycleToACompletedMatch) {
    auto started =
        Start(Request("korrinball-se-normal", "11111111-1111-4111-8111-111111111111", "Team-Anm-1"));
    ASSERT_TRUE(started.IsCompleted()) << started.error;
    EXPECT_EQ(started.value.HttpStatusCode, 200);
    EXPECT_EQ(started.value.Ticket.TicketId, "11111111-1111-4111-8111-111111111111");
    // The start response shows QUEUED, because the ticket moves on to SEARCHING at the next Tick
    // and not within the call.
    EXPECT_EQ(started.value.Ticket.Status, "QUEUED");
    ASSERT_EQ(started.value.Ticket.Players.size(), 1u);
    EXPECT_EQ(*started.value.Ticket.Players[0].PlayerAttributes["room"].N, 0);

    backend.Tick();
    MatchmakingTicket searching = Describe("11111111-1111-4111-8111-111111111111");
    EXPECT_EQ(searching.Status, "SEARCHING");
    EXPECT_FALSE(searching.IsFinal());
    // A lone ticket has no partner, so there is no connection info to read yet.
    EXPECT_FALSE(searching.ConnectionInfo);

    ASSERT_TRUE(Start(Request("korrinball-se-normal", "22222222-2222-4222-8222-222222222222", "Team-Anm-2"))
                    .IsCompleted());
    // One Tick is enough for the second ticket to be picked up and both to be completed.
    backend.Tick();
    MatchmakingTicket done = Describe("11111111-1111-4111-8111-111111111111");
    EXPECT_EQ(done.Status, "COMPLETED");
    EXPECT_TRUE(done.IsFinal());
    EXPECT_EQ(done.ConfigurationName, "korrinball-se-normal");
    ASSERT_TRUE(done.ConnectionInfo);
    EXPECT_EQ(done.ConnectionInfo->IpAddress, "127.0.0.1");
    EXPECT_EQ(done.ConnectionInfo->Port, 7760);
    // The hook listed two player sessions, but a described ticket carries just the session of its
    // own player.
    ASSERT_EQ(done.ConnectionInfo->MatchedPlayerSessions.size(), 1u);
    EXPECT_EQ(done.ConnectionInfo->MatchedPlayerSessions[0].PlayerId, "Team-Anm-1");
    EXPECT_EQ(done.ConnectionInfo->MatchedPlayerSessions[0].PlayerSessionId, "psess-Team-Anm-1");
}

// The limit is pinned from both sides: still SEARCHING after 89 seconds, TIMED_OUT once 89 + 1 =
// 90 have passed.
TEST_F(MatchmakingTest, TicketsTimeOutWithTheirConfigurationName) {
    ASSERT_TRUE(Start(Request("korrinball-se-normal-friend", "f1", "p1", 4321)).IsCompleted());
    backend.Tick();
    backend.Advance(89s);
    // Advancing the clock is followed by a Tick each time, so that the backend looks at the ticket
    // at the new time.
    backend.Tick();
    EXPECT_EQ(Describe("f1").Status, "SEARCHING");
    backend.Advance(1s);
    backend.Tick();
    MatchmakingTicket timedOut = Describe("f1");
    EXPECT_EQ(timedOut.Status, "TIMED_OUT");
    EXPECT_EQ(timedOut.ConfigurationName, "korrinball-se-normal-friend");
}

TEST_F(MatchmakingTest, StopCancelsOnceThenAnswersWithTheServiceError) {
    // No Tick runs in this test, so the ticket is cancelled without having been moved to SEARCHING
    // first.
    ASSERT_TRUE(Start(Request("korrinball-se-normal-bot", "b1", "p1")).IsCompleted());
    auto stopped = client.StopMatchmaking("b1");
    ASSERT_TRUE(stopped.IsCompleted()) << stopped.error;
    EXPECT_EQ(stopped.value.HttpStatusCode, 200);
    EXPECT_EQ(Describe("b1").Status, "CANCELLED");

    // The ticket is already final, so a second stop is refused. A faulted result still carries the
    // HTTP status and error type in its value.
    auto again = Await<StopMatchmakingResponse>([&](auto done) { client.StopMatchmakingAsync("b1", done); });
    EXPECT_TRUE(again.IsFaulted());
    EXPECT_EQ(again.value.HttpStatusCode, 400);
    EXPECT_EQ(again.value.ErrorType, "InvalidRequestException");
}

TEST_F(MatchmakingTest, RefusalsAndOutagesAreFaulted) {
    auto unknown = Start(Request("no-such-configuration", "x1", "p1"));
    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(unknown.value.HttpStatusCode, 400);
    EXPECT_EQ(unknown.value.ErrorType, "NotFoundException");
    EXPECT_NE(unknown.error.find("NotFoundException"), std::string::npos);

    // Describing an unknown id is not an error: the call completes with an empty list, unlike
    // starting with an unknown configuration.
    auto described = Await<DescribeMatchmakingResponse>(
        [&](auto done) { client.DescribeMatchmakingAsync({"never"}, done); });
    ASSERT_TRUE(described.IsCompleted());
    EXPECT_TRUE(described.value.TicketList.empty());

    // Nothing is expected to listen on port 1, so no HTTP answer arrives. Status 0 is how a caller
    // tells an outage from a refusal such as the 400 above.
    MatchmakingClient offline(*Url::Parse("http://127.0.0.1:1"), "ap-northeast-1", {});
    auto down = Await<StartMatchmakingResponse>(
        [&](auto done) { offline.StartMatchmakingAsync(Request("korrinball-se-normal", "x2", "p1"), done); });
    EXPECT_TRUE(down.IsFaulted());
    EXPECT_EQ(down.value.HttpStatusCode, 0);
}

TEST_F(MatchmakingTest, SignsOnlyWhenCredentialsAreSet) {
    HttpRequest plain = client.BuildRequest("DescribeMatchmaking", "{}");
    EXPECT_FALSE(client.Signs());
    for (const auto& [key, value] : plain.headers) EXPECT_NE(key, "Authorization");

    Settings settings;
    settings.Set("matchmaking_endpoint", backend.Url());
    // FromSettings takes the endpoint from the settings, so the signing client talks to the same
    // local backend as the fixture's client.
    auto signing = MatchmakingClient::FromSettings(
        settings, "ap-northeast-1", {"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""});
    ASSERT_TRUE(signing);
    EXPECT_TRUE(signing->Signs());
    HttpRequest request = signing->BuildRequest("DescribeMatchmaking", "{}");
    std::string authorization;
    for (const auto& [key, value] : request.headers) {
        if (key == "Authorization") authorization = value;
    }
    // A search with rfind limited to position 0 is a prefix test: it yields 0 on a match and npos
    // otherwise.
    EXPECT_EQ(authorization.rfind("AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/", 0), 0u) << authorization;
    EXPECT_NE(authorization.find("/ap-northeast-1/gamelift/aws4_request"), std::string::npos);
    EXPECT_NE(authorization.find("SignedHeaders=content-type;host;x-amz-date;x-amz-target"),
              std::string::npos);
    // The local backend takes signed calls as well.
    auto started = Await<StartMatchmakingResponse>([&](auto done) {
        signing->StartMatchmakingAsync(Request("korrinball-se-normal", "s1", "p1"), done);
    });
    EXPECT_TRUE(started.IsCompleted()) << started.error;
}
