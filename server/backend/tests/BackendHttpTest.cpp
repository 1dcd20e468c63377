/*
 * Drives a real BackendServer over loopback HTTP and checks the status codes, JSON bodies and
 * ticket states that its callers see. The fixture gives each test its own server, on a port the
 * server picks, with a fresh data folder and no background tick, so tickets move only when a test
 * calls Tick(). Requests mostly go through Call, to which Service and Internal add the headers of
 * the matchmaking API and of the token-protected internal API. The usual path is StartTicket,
 * Tick, Describe, with a registered game server polling for placements and answering them in
 * between. The last test does without the fixture and checks a start that fails.
 */
#include "server/backend/BackendServer.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <pthread.h>

#include <future>

using namespace backend;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so tickets, accounts and stored data do
// not leak from one test into the next.
class BackendHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        BackendConfig config;
        config.dataDir = dir.Path().string();
        config.seedPath = std::string(DIAMOND_SOURCE_DIR) + "/server/backend/seed.json";
        config.tickInterval = 0ms;  // the test moves tickets itself
        // With both ends of the range at zero, a bot ticket is due at the first Tick(), with no
        // waiting and no randomness.
        config.pairing.botDelayMin = config.pairing.botDelayMax = 0ms;
        server = std::make_unique<BackendServer>(config);
        // Port 0 leaves the choice to the server, and Start returns the port it took. A failed
        // start gives -1; the assertion then ends SetUp early and GoogleTest skips the test body,
        // so no test runs without a client.
        port = server->Start(0);
        ASSERT_GT(port, 0) << server->LastError();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(30, 0);
    }

    // One request; the status and the parsed body (null when it is not JSON).
    std::pair<int, json> Call(const std::string& method, const std::string& path,
                              const std::string& body = {}, httplib::Headers headers = {}) {
        httplib::Request req;
        req.method = method;
        req.path = path;
        req.headers = std::move(headers);
        req.body = body;
        if (!body.empty()) req.headers.emplace("Content-Type", "application/json");
        auto res = client->send(req);
        // Status 0 stands for a request that got no answer at all. It equals no HTTP status, so a
        // lost connection fails the caller's comparison instead of throwing here.
        if (!res) return {0, nullptr};
        // The first parse runs with exceptions off and only finds out whether the body is JSON, so
        // the second one cannot throw.
        return {res->status,
                json::parse(res->body, nullptr, false).is_discarded() ? json() : json::parse(res->body)};
    }
    // Sends one matchmaking operation. They share the path "/", and the X-Amz-Target header picks
    // the operation: "StopMatchmaking" travels as "GameLift.StopMatchmaking".
    std::pair<int, json> Service(const std::string& action, const json& body) {
        return Call("POST", "/", body.dump(),
                    {{"X-Amz-Target", "GameLift." + action}, {"Content-Type", "application/x-amz-json-1.1"}});
    }
    // A null body is sent as no body, which suits the GET polls. An empty token means the server's
    // own service token, so a test of the refusal has to pass a wrong one that is not empty.
    std::pair<int, json> Internal(const std::string& method, const std::string& path,
                                  const json& body = nullptr, const std::string& token = "") {
        return Call(method, path, body.is_null() ? std::string() : body.dump(),
                    {{"Authorization", "Bearer " + (token.empty() ? server->ServiceToken() : token)}});
    }
    // Starts a ticket for a single player with elo 0 and returns the id the server reports. Each
    // attribute is wrapped as {"N": value}, the service's notation for a number, and Players has
    // to be an array even for one player.
    std::string StartTicket(const std::string& configuration, const std::string& id,
                            const std::string& player, int room = 0) {
        auto [status, body] = Service(
            "StartMatchmaking", {{"ConfigurationName", configuration},
                                 {"TicketId", id},
                                 {"Players",
                                  {{{"PlayerId", player},
                                    {"PlayerAttributes", {{"elo", {{"N", 0}}}, {"room", {{"N", room}}}}}}}}});
        EXPECT_EQ(status, 200) << body.dump();
        return body["MatchmakingTicket"].value("TicketId", "");
    }
    // Returns the ticket as the service reports it, or null when the list comes back empty; a
    // status comparison on that null then fails as a normal test failure.
    json Describe(const std::string& id) {
        auto [status, body] = Service("DescribeMatchmaking", {{"TicketIds", {id}}});
        EXPECT_EQ(status, 200);
        return body["TicketList"].empty() ? json() : body["TicketList"][0];
    }

    // Declared before the server because members are destroyed in reverse order: the folder must
    // outlive the server that keeps its data there.
    TempDir dir;
    std::unique_ptr<BackendServer> server;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
};

}  // namespace

TEST_F(BackendHttpTest, ServesTheSeededStatusToAnyone) {
    // No token is sent, and both versions come from the seed, since the data folder starts out
    // empty.
    auto [status, body] = Call("GET", "/ServerStatus.json");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body["AOS_DIST_VERSION"], "1.4.1");
    EXPECT_EQ(body["AOS_QA_VERSION"], "1.4.1");
}

TEST_F(BackendHttpTest, BadInputGetsAClearErrorAndChangesNothing) {
    // The valid operator token, passed in the auth query parameter, gets the writes past
    // authorization, so their 400 and 413 answers are about the input. One case swaps in a wrong
    // token to get the 401.
    std::string op = "?auth=" + server->OperatorToken();
    struct Case {
        std::string method, path, body;
        int status;
    };
    // The 400 cases are cut-off JSON, a key with a dot, arrays nested 100 deep, a patch that is
    // not an object, a patch that writes both "a" and its child "a/b", and a path with a dollar
    // sign. The 413 body is the valid number 1 behind 2,097,152 spaces, so only its size can be
    // the reason.
    std::vector<Case> cases = {
        {"PUT", "/ServerStatus.json" + op, "{\"AOS_DIST_VERSION\": ", 400},
        {"PUT", "/ServerStatus.json" + op, "{\"bad.key\": 1}", 400},
        {"PUT", "/ServerStatus.json" + op, std::string(100, '[') + std::string(100, ']'), 400},
        {"PATCH", "/ServerStatus.json" + op, "[1, 2]", 400},
        {"PATCH", "/ServerStatus.json" + op, "{\"a\": 1, \"a/b\": 2}", 400},
        {"PUT", "/Server$Status.json" + op, "1", 400},
        {"PUT", "/ServerStatus.json?auth=not-a-token", "1", 401},
        {"PUT", "/ServerStatus.json" + op, std::string(2 * 1024 * 1024, ' ') + "1", 413},
        {"GET", "/nowhere", "", 404},
    };
    for (const auto& c : cases) {
        auto [status, body] = Call(c.method, c.path, c.body);
        // Path and body are cut to 40 characters because one of the bodies is over 2 MiB.
        EXPECT_EQ(status, c.status) << c.method << " " << c.path.substr(0, 40) << " " << c.body.substr(0, 40);
        EXPECT_TRUE(body.is_object() && body["error"].is_string()) << body.dump();
    }
    // The refused writes aimed at this node, so the seeded value still being there shows that they
    // did not replace it.
    EXPECT_EQ(Call("GET", "/ServerStatus.json").second["AOS_DIST_VERSION"], "1.4.1");

    // The matchmaking route names its errors in "__type", as the service does, and not in the
    // "error" member that the loop above checks.
    auto [status, body] = Call("POST", "/", "{not json", {{"X-Amz-Target", "GameLift.StartMatchmaking"}});
    EXPECT_EQ(status, 400);
    EXPECT_EQ(body["__type"], "SerializationException");
    // The body is valid JSON here, so the unknown operation name is what gets refused.
    std::tie(status, body) = Service("CreateEverything", json::object());
    EXPECT_EQ(body["__type"], "UnknownOperationException");
}

// The shape a service SDK sends: signed headers, JSON 1.1 content type, its own ticket id.
TEST_F(BackendHttpTest, AcceptsSignedServiceRequestsAndAnswersInTheServiceShape) {
    httplib::Request req;
    req.method = "POST";
    req.path = "/";
    req.body = R"({"ConfigurationName":"korrinball-se-normal","TicketId":"sdk-1",)"
               R"("Players":[{"PlayerId":"team-Anm-1","PlayerAttributes":{"elo":{"N":0},"room":{"N":0}}}]})";
    req.headers = {{"X-Amz-Target", "GameLift.StartMatchmaking"},
                   {"Content-Type", "application/x-amz-json-1.1"},
                   {"X-Amz-Date", "20240101T000000Z"},
                   {"Authorization",
                    "AWS4-HMAC-SHA256 Credential=AKID/20240101/ap-northeast-1/gamelift/aws4_request, "
                    "SignedHeaders=content-type;host;x-amz-date;x-amz-target, Signature=00"}};
    // Sent directly and not through Call, which would drop the response headers that are checked
    // below.
    auto res = client->send(req);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/x-amz-json-1.1");
    EXPECT_FALSE(res->get_header_value("x-amzn-RequestId").empty());
    auto ticket = json::parse(res->body)["MatchmakingTicket"];
    EXPECT_EQ(ticket["TicketId"], "sdk-1");
    // No tick has run yet, so the ticket is still QUEUED; the next Tick() would move it to
    // SEARCHING.
    EXPECT_EQ(ticket["Status"], "QUEUED");
    EXPECT_EQ(ticket["ConfigurationName"], "korrinball-se-normal");
    EXPECT_EQ(ticket["Players"][0]["PlayerAttributes"]["elo"]["N"], 0);

    // A successful stop answers with an empty object. The second stop finds a ticket that has
    // already ended, so it is an error and leaves the status at CANCELLED.
    auto [status, body] = Service("StopMatchmaking", {{"TicketId", "sdk-1"}});
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, json::object());
    std::tie(status, body) = Service("StopMatchmaking", {{"TicketId", "sdk-1"}});
    EXPECT_EQ(status, 400);
    EXPECT_EQ(body["__type"], "InvalidRequestException");
    EXPECT_EQ(Describe("sdk-1")["Status"], "CANCELLED");
}

TEST_F(BackendHttpTest, WithoutAGameServerTicketsSearchUntilTheyTimeOut) {
    std::string id = StartTicket("korrinball-se-normal-bot", "lonely", "p1");
    // The bot delay is zero in this fixture, so the missing game server is the one thing that
    // holds the ticket back. With a server registered, the first tick would have made it PLACING.
    server->Tickets().Tick();
    server->Tickets().Tick();
    EXPECT_EQ(Describe(id)["Status"], "SEARCHING");
}

TEST_F(BackendHttpTest, InternalApiNeedsTheServiceToken) {
    // The body is a valid registration, so the 401 is due to the token alone.
    auto [status, body] =
        Internal("POST", "/internal/gameservers", {{"IpAddress", "127.0.0.1"}, {"Port", 7760}}, "wrong");
    EXPECT_EQ(status, 401);
    // This request has no Authorization header at all, which is refused in the same way as a wrong
    // token.
    std::tie(status, body) = Call("POST", "/internal/sessions/validate", "{}");
    EXPECT_EQ(status, 401);
    // The token is right this time, so the request gets as far as the check of its members, where
    // port 0 is refused.
    std::tie(status, body) =
        Internal("POST", "/internal/gameservers", {{"IpAddress", "127.0.0.1"}, {"Port", 0}});
    EXPECT_EQ(status, 400);
}

// The whole conversation of a game server: register, receive a placement by long poll, accept
// it, see the tickets complete with its address, and validate each player session once.
TEST_F(BackendHttpTest, GameServerHostsMatchedTicketsAndValidatesEachSessionOnce) {
    // Registration comes before any tick because the pairing places nothing while no game server
    // is available.
    auto [status, reg] =
        Internal("POST", "/internal/gameservers", {{"IpAddress", "127.0.0.1"}, {"Port", 7761}});
    ASSERT_EQ(status, 200);
    std::string serverId = reg["GameServerId"];

    // The long poll waits until the pairing has happened.
    auto poll = std::async(std::launch::async, [&] {
        // The poll gets a client of its own: it may hold its connection for up to 20 seconds,
        // while the fixture's client has to start the tickets that end the wait.
        httplib::Client c("127.0.0.1", port);
        // The read timeout must stay above the 20 seconds of waitSeconds, or the client could give
        // up before the server answers.
        c.set_read_timeout(30, 0);
        auto res = c.Get("/internal/gameservers/" + serverId + "/placements?waitSeconds=20",
                         {{"Authorization", "Bearer " + server->ServiceToken()}});
        return res ? json::parse(res->body, nullptr, false) : json();
    });
    // The players have to differ, since the normal rule never pairs a player with himself. A
    // single Tick() then takes both tickets from QUEUED through SEARCHING to PLACING.
    std::string a = StartTicket("korrinball-se-normal", "ta", "alice");
    std::string b = StartTicket("korrinball-se-normal", "tb", "bob");
    server->Tickets().Tick();
    // get() blocks until the poll has its answer, so from here on the placement is known to have
    // reached the game server.
    json placements = poll.get()["Placements"];
    ASSERT_EQ(placements.size(), 1u) << placements.dump();
    json placement = placements[0];
    EXPECT_EQ(placement["ConfigurationName"], "korrinball-se-normal");
    ASSERT_EQ(placement["Players"].size(), 2u);
    // Delivery alone does not complete a ticket; it stays PLACING until the game server reports on
    // the placement.
    EXPECT_EQ(Describe(a)["Status"], "PLACING");

    // The game server answers with its own id and ACTIVE, which completes the ticket with the
    // address given at registration, here port 7761.
    auto [accepted, none] =
        Internal("POST", "/internal/placements/" + placement["PlacementId"].get<std::string>(),
                 {{"GameServerId", serverId}, {"Status", "ACTIVE"}});
    EXPECT_EQ(accepted, 200);
    json ticket = Describe(a);
    EXPECT_EQ(ticket["Status"], "COMPLETED");
    EXPECT_EQ(ticket["GameSessionConnectionInfo"]["IpAddress"], "127.0.0.1");
    EXPECT_EQ(ticket["GameSessionConnectionInfo"]["Port"], 7761);
    // The match has two players, but the ticket lists one session: its own player's.
    ASSERT_EQ(ticket["GameSessionConnectionInfo"]["MatchedPlayerSessions"].size(), 1u);
    std::string session = ticket["GameSessionConnectionInfo"]["MatchedPlayerSessions"][0]["PlayerSessionId"];
    EXPECT_EQ(ticket["GameSessionConnectionInfo"]["MatchedPlayerSessions"][0]["PlayerId"], "alice");

    json validate = {{"GameServerId", serverId},
                     {"PlayerSessionId", session},
                     {"GameSessionId", placement["GameSessionId"]}};
    // A second server is registered so that the 403 concerns a known server that does not host
    // this session, and not an unknown id.
    auto [other, otherBody] =
        Internal("POST", "/internal/gameservers", {{"IpAddress", "127.0.0.1"}, {"Port", 7762}});
    json stranger = validate;
    stranger["GameServerId"] = otherBody["GameServerId"];
    EXPECT_EQ(Internal("POST", "/internal/sessions/validate", stranger).first, 403);
    // The refused attempt of the other server must not use the session up, so the right server
    // still succeeds after it.
    auto [ok, info] = Internal("POST", "/internal/sessions/validate", validate);
    EXPECT_EQ(ok, 200);
    EXPECT_EQ(info["PlayerId"], "alice");
    EXPECT_EQ(info["TicketId"], "ta");
    // The first success consumed the session, so the same request is now a conflict (409), while
    // an id that was never issued is not found (404).
    EXPECT_EQ(Internal("POST", "/internal/sessions/validate", validate).first, 409);
    validate["PlayerSessionId"] = "psess-forged";
    EXPECT_EQ(Internal("POST", "/internal/sessions/validate", validate).first, 404);
}

TEST_F(BackendHttpTest, RefusedPlacementFailsItsTickets) {
    auto [status, reg] =
        Internal("POST", "/internal/gameservers", {{"IpAddress", "127.0.0.1"}, {"Port", 7763}});
    std::string serverId = reg["GameServerId"];
    std::string id = StartTicket("korrinball-se-normal-tutorial-bot", "tut", "newbie");
    // A tutorial ticket is placed alone, and the delay is zero, so one tick is enough to create
    // the placement.
    server->Tickets().Tick();
    // With waitSeconds=0 the poll does not wait. It still gets the placement because Tick() ran
    // first: a placement is kept until its server asks for it.
    auto [polled, body] = Internal("GET", "/internal/gameservers/" + serverId + "/placements?waitSeconds=0");
    ASSERT_EQ(body["Placements"].size(), 1u);
    EXPECT_EQ(body["Placements"][0]["Players"].size(), 1u);  // the server adds the bot
    // FAILED ends the ticket instead of returning it to the search, and the server's Message
    // becomes the ticket's StatusMessage.
    Internal("POST", "/internal/placements/" + body["Placements"][0]["PlacementId"].get<std::string>(),
             {{"GameServerId", serverId}, {"Status", "FAILED"}, {"Message", "full"}});
    json ticket = Describe(id);
    EXPECT_EQ(ticket["Status"], "FAILED");
    EXPECT_EQ(ticket["StatusMessage"], "full");
    // A server id that was never registered is an error and not an empty list of placements.
    EXPECT_EQ(Internal("GET", "/internal/gameservers/unknown/placements?waitSeconds=0").first, 404);
}

// Whatever arrives, every route answers with a 4xx and a message, and the server keeps serving.
TEST_F(BackendHttpTest, NoInputBreaksAnyRoute) {
    // A new account supplies the user token for the routes that players call.
    auto account = Call("POST", "/games/v1/accounts", "{}").second;
    std::string user = "Bearer " + account.value("token", "");
    std::string service = "Bearer " + server->ServiceToken();
    // The list covers an empty body, JSON of the wrong type, cut-off JSON, bytes that are not
    // UTF-8, members of the wrong type and numbers out of range: 1e40 fits no port, and
    // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer.
    const std::vector<std::string> bodies = {"",
                                             "null",
                                             "[]",
                                             "1",
                                             "\"x\"",
                                             "{\"a\":",
                                             "\xff\xfe",
                                             "{\"Players\":\"x\"}",
                                             "{\"TicketIds\":[1,2]}",
                                             "{\"IpAddress\":[],\"Port\":1e40}",
                                             "{\"score\":18446744073709551615}",
                                             std::string(80, '{')};
    struct Route {
        std::string method, path, auth;
    };
    // Each of the 10 routes gets each of the 12 bodies, 120 requests in all. In the last path
    // %FF%FE decodes to bytes that are not UTF-8, so a path is tested as well as the bodies.
    const std::vector<Route> routes = {
        {"POST", "/", ""},
        {"PUT", "/LeagueUserDatas/x.json", user},
        {"PATCH", "/.json", service},
        {"POST", "/games/v1/accounts", ""},
        {"PUT", "/games/v1/savedgames/SaveData_x", user},
        {"POST", "/games/v1/leaderboards/trophies/scores", user},
        {"POST", "/internal/gameservers", service},
        {"POST", "/internal/placements/p", service},
        {"POST", "/internal/sessions/validate", service},
        {"PUT", "/LeagueUserDatas/%FF%FE.json", user},
    };
    for (const auto& route : routes) {
        for (const auto& body : bodies) {
            httplib::Headers headers;
            if (!route.auth.empty()) headers.emplace("Authorization", route.auth);
            // Names a real operation, so that the body is what gets judged.
            if (route.path == "/") headers.emplace("X-Amz-Target", "GameLift.StartMatchmaking");
            auto [status, answer] = Call(route.method, route.path, body, headers);
            // An account request ignores members it does not know, so an object may succeed.
            if (route.path != "/games/v1/accounts") {
                EXPECT_GE(status, 400) << route.method << " " << route.path << " " << body;
            }
            EXPECT_LT(status, 500) << route.method << " " << route.path << " " << body;
            // This also catches a lost connection, for which Call returns status 0 and null. The
            // account route needs it, as its status has no lower bound above.
            EXPECT_TRUE(answer.is_object()) << route.path << " " << body;
        }
    }
    EXPECT_EQ(Call("GET", "/ServerStatus.json").first, 200);
}

// A thread that cannot be made (here: every new thread asks for a stack larger than any memory)
// leaves the server stopped with the reason, and it goes away at once: a server marked running
// without its listener used to wait for ever for that listener when it stopped.
TEST(BackendServer, AListenerThatCannotStartLeavesTheServerStoppedAndSaysWhy) {
    TempDir dir;
    BackendConfig config;
    config.dataDir = dir.Path().string();
    config.seedPath = std::string(DIAMOND_SOURCE_DIR) + "/server/backend/seed.json";
    config.tickInterval = 0ms;
    // Built before the thread default changes, so only Start() runs under it.
    auto server = std::make_unique<BackendServer>(config);

    // The default attributes apply to threads created without attributes of their own, so the test
    // can make thread creation fail inside the server without a hook in its code.
    pthread_attr_t saved, huge;
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    pthread_attr_init(&huge);
    // 1 << 44 bytes are 16 TiB of stack for one thread.
    pthread_attr_setstacksize(&huge, std::size_t{1} << 44);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    const int port = server->Start(0);
    // The default belongs to the whole process, so it is put back before the checks; otherwise
    // later tests could not start threads.
    pthread_setattr_default_np(&saved);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&saved);

    EXPECT_EQ(port, -1);
    EXPECT_NE(server->LastError().find("cannot start the listener"), std::string::npos)
        << server->LastError();
    EXPECT_FALSE(server->IsRunning());
    server.reset();  // returns
}
