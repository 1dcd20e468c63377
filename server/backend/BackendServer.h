#pragma once

// clang-format off
// The local backend: one HTTP server on loopback for the services the client and the game server
// reach over the network. Routes (paths are exact; no prefix):
//
// Realtime database, in the hosted database's REST shape. Any path ending in ".json":
//   GET    /<path>.json[?auth=TOKEN][&shallow=true][&print=pretty]   the node, or null
//   PUT    /<path>.json?auth=TOKEN   body: any JSON; replaces the node (null removes); answers the value
//   PATCH  /<path>.json?auth=TOKEN   body: object of relative child paths -> values; answers the body
//   DELETE /<path>.json?auth=TOKEN   removes the node; answers null
//   The token is a games-service token (a user) or the operator token; a token may also come as
//   "Authorization: Bearer TOKEN". Rules (AccessRules.h): anyone reads ServerStatus; users read
//   LeagueUserDatas and write only LeagueUserDatas/<own id>; users read Messages/<own id> and
//   remove only its children; the operator does anything. Errors: {"error": "..."} with 400 (bad
//   path or JSON), 401 (unknown token), 403 (rules), 413 (too large), 500 (not stored).
//
// Matchmaking, in the matchmaking service's JSON 1.1 shape (works with that service's SDKs
// pointed at this endpoint; a signature, when sent, is not checked):
//   POST /   X-Amz-Target: GameLift.StartMatchmaking | GameLift.DescribeMatchmaking |
//            GameLift.StopMatchmaking, Content-Type: application/x-amz-json-1.1
//   Errors: 400 {"__type": "InvalidRequestException" | "NotFoundException" | ..., "message": "..."}
//
// Games service (Authorization: Bearer TOKEN unless noted):
//   POST   /games/v1/accounts                  {"displayName"?} -> {"userId","displayName","token"}
//                                              (no token)
//   POST   /games/v1/session                   -> {"userId","displayName"} (checks a stored token)
//   DELETE /games/v1/session                   signs the token out
//   GET    /games/v1/savedgames/NAME           -> {"name","revision","playedTimeMillis",
//                                                  "description","modifiedMillis"}
//   GET    /games/v1/savedgames/NAME/data      -> the same plus {"data": base64}
//   PUT    /games/v1/savedgames/NAME           {"baseRevision","playedTimeMillis","description",
//                                               "data": base64}
//                                              -> {"accepted","conflict","kept": metadata}
//   POST   /games/v1/leaderboards/ID/scores    {"score"} -> {"improved","best": entry}
//   GET    /games/v1/leaderboards/ID/scores?maxResults=N -> {"scores": [entry...]}
//   GET    /games/v1/leaderboards/ID/scores/me -> entry (404 when the user has no score)
//   entry: {"rank","userId","displayName","value","formattedValue","timeMillis"}
//
// Internal API for the game server (a separate process; Authorization: Bearer SERVICE_TOKEN):
//   POST   /internal/gameservers               {"IpAddress","Port"} -> {"GameServerId"}
//          Registers the server; registering the same address again replaces the old entry.
//          The server must keep polling (below): one that has not polled for 15 s is dropped.
//   DELETE /internal/gameservers/ID            unregisters.
//   GET    /internal/gameservers/ID/placements?waitSeconds=N   (long poll, N <= 25)
//          -> {"Placements": [{"PlacementId","GameSessionId","ConfigurationName",
//                              "Players": [{"PlayerId","PlayerSessionId","TicketId","PlayerAttributes"}]}]}
//          Answers as soon as there is a placement, or with an empty list after N seconds. A
//          bot configuration (…-bot, …-tutorial-bot) carries one player: the server adds the bot.
//          404 when the server id is unknown (register again).
//   POST   /internal/placements/PLACEMENT_ID   {"GameServerId", "Status": "ACTIVE"}
//                                              or {"GameServerId", "Status": "FAILED", "Message"}
//          ACTIVE completes the tickets with this server's address, port and the player
//          sessions; FAILED fails them. 409 {"error"} when the tickets had already timed out,
//          404 for an unknown placement, 403 for another server's.
//          A placement not answered within 10 s fails its tickets.
//   POST   /internal/sessions/validate         {"GameServerId", "PlayerSessionId", "GameSessionId"?}
//          -> {"PlayerSessionId","PlayerId","GameSessionId","ConfigurationName","TicketId",
//              "PlayerAttributes"}
//          Good once: a session id is accepted for one login, only by the server hosting it.
//          404 unknown (or its placement was not accepted), 409 already used, 403 another
//          server's or another game session's.
//
// Without a registered game server, the default pairing leaves tickets SEARCHING until their
// configuration's time-out.
// clang-format on

#include "server/backend/Accounts.h"
#include "server/backend/GameServerRegistry.h"
#include "server/backend/JsonTree.h"
#include "server/backend/Leaderboards.h"
#include "server/backend/RulePairingHook.h"
#include "server/backend/SavedGames.h"
#include "server/backend/TicketStore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

struct BackendConfig {
    std::string host = "127.0.0.1";
    int port = 7750;
    std::string dataDir;   // where every file goes; required
    std::string seedPath;  // database seed; "" for none
    bool reseed = false;   // the seed's nodes replace the stored ones
    // Empty: read from dataDir ("operator_token", "service_token"), made there when missing.
    std::string operatorToken;
    std::string serviceToken;
    std::size_t maxBodyBytes = 6 * 1024 * 1024;
    std::size_t maxDatabaseBodyBytes = 1024 * 1024;
    TicketStore::Options matchmaking = TicketStore::DefaultOptions();
    GameServerRegistry::Options gameServers;
    RulePairingHook::Rules pairing;
    // Request threads. A kept-alive connection holds its thread between requests, so there are
    // enough for every service's connections (a long poll holds one for its wait).
    int httpThreads = 64;
    // How often tickets move on; zero starts no ticker (a test ticks the store itself).
    std::chrono::milliseconds tickInterval{100};
    // The clock of ticket and game-server time-outs; a test may step its own.
    std::function<SteadyClock::time_point()> now;
};

class BackendServer {
public:
    explicit BackendServer(BackendConfig config);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Loads the stores and starts serving. `port` -1 takes the configured one, 0 an ephemeral
    // one. Returns the port bound, or -1 (see LastError()).
    int Start(int port = -1);
    // Loads the stores and sets up the routes without listening (Start begins with it). False,
    // see LastError(), when the stores cannot be kept.
    bool Open();
    // The bytes of requests as a connection carries them (one or more, back to back) through the
    // routes of an open backend, without a socket; the bytes of the answers. For tests that reach
    // every route with any bytes at all.
    std::string Serve(std::string_view requests);
    void Stop();
    bool IsRunning() const { return running_; }
    int Port() const { return port_; }
    std::string BaseUrl() const;
    const std::string& LastError() const { return lastError_; }

    const std::string& OperatorToken() const { return operatorToken_; }
    const std::string& ServiceToken() const { return serviceToken_; }

    TicketStore& Tickets() { return *tickets_; }
    GameServerRegistry& GameServers() { return *registry_; }
    JsonTree& Database() { return *tree_; }
    Accounts& GetAccounts() { return *accounts_; }
    // Replaces the default pairing (rules plus registered game servers).
    void SetPairingHook(std::shared_ptr<PairingHook> hook);
    // Requests received so far (tests check that nothing was sent).
    std::uint64_t RequestCount() const { return requests_; }

private:
    class HttpServer;

    void Routes();
    void HandleDatabase(const httplib::Request& req, httplib::Response& res);
    void HandleMatchmaking(const httplib::Request& req, httplib::Response& res);
    void HandleAccounts(const httplib::Request& req, httplib::Response& res);
    void HandleSession(const httplib::Request& req, httplib::Response& res);
    void HandleSavedGame(const httplib::Request& req, httplib::Response& res);
    void HandleLeaderboard(const httplib::Request& req, httplib::Response& res);
    void HandleInternal(const httplib::Request& req, httplib::Response& res);
    bool ResolveTokens();
    void TickLoop();

    BackendConfig config_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<TicketStore> tickets_;
    std::unique_ptr<GameServerRegistry> registry_;
    std::shared_ptr<RulePairingHook> rules_;
    std::unique_ptr<JsonTree> tree_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<SavedGames> savedGames_;
    std::unique_ptr<Leaderboards> leaderboards_;
    std::string operatorToken_;
    std::string serviceToken_;
    std::string lastError_;
    std::atomic<bool> running_{false};
    std::atomic<bool> listenerDone_{true};
    bool stopped_ = false;
    std::atomic<std::uint64_t> requests_{0};
    int port_ = 0;
    std::thread listener_;
    std::thread ticker_;
    std::mutex tickMutex_;
    std::condition_variable tickWake_;
    bool stopTicking_ = false;
};

}  // namespace backend
