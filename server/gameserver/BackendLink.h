#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/gameserver/SessionAuthority.h"

namespace httplib {
class Client;
}

namespace gameserver {

class GameServer;

// The game server's side of the backend's internal API: it registers the server, long-polls for the
// sessions the matchmaker placed on it, creates each one and answers it, and checks each player
// session once at login. As a SessionAuthority it knows the placed sessions locally (to route a login
// to its shard) and asks the backend to use a session up.
//
// clang-format off
//   POST /internal/gameservers {IpAddress, Port}                     -> {GameServerId}
//   GET  /internal/gameservers/<id>/placements?waitSeconds=N         -> {Placements: [...]}
//   POST /internal/placements/<placement> {GameServerId, Status}     ACTIVE or FAILED
//   POST /internal/sessions/validate {GameServerId, PlayerSessionId, GameSessionId}
//   DELETE /internal/gameservers/<id>
// clang-format on
// Every call carries "Authorization: Bearer <service token>".
class BackendLink : public SessionAuthority {
public:
    BackendLink(std::string baseUrl, std::string serviceToken, int validateWorkers = 8);
    ~BackendLink() override;

    // Registers `server` (reached at host:port) and starts polling for placements. False with a reason.
    bool Start(GameServer& server, const std::string& host, int port, std::string* error);
    void Stop();

    // SessionAuthority
    std::string Issue(const std::string& gameSessionId, const std::string& playerId, int shard) override;
    std::optional<Binding> Peek(const std::string& playerSessionId) const override;
    std::optional<Binding> Claim(const std::string& playerSessionId, const std::string& playerId) override;
    void Revoke(const std::string& gameSessionId) override;
    bool IsRemote() const override { return true; }
    void ClaimAsync(const std::string& playerSessionId, const std::string& playerId, ClaimDone done) override;

    std::size_t PlacementsHandled() const { return placements_; }

private:
    void PollLoop();
    void Work();
    // A job runs on a worker with that worker's own kept-alive connection to the backend.
    using Job = std::function<void(httplib::Client&)>;
    bool Enqueue(Job job);
    std::optional<Binding> ClaimWith(httplib::Client& client, const std::string& playerSessionId,
                                     const std::string& playerId);
    bool RegisterNow(std::string* error);

    std::string host_;
    int hostPort_ = 0;
    std::string base_;
    std::string token_;
    GameServer* server_ = nullptr;
    std::string serverId_;  // written by the poller under mutex_ (a lost lease registers anew)

    mutable std::mutex mutex_;
    std::map<std::string, Binding> bindings_;  // player session -> where it leads
    std::map<std::string, std::vector<std::string>> byGame_;
    std::map<std::string, std::string> placedOn_;  // game session -> the server id it was placed with

    std::mutex queueMutex_;
    std::condition_variable queueWake_;
    std::deque<Job> queue_;
    std::vector<std::thread> workers_;
    int workerCount_;
    std::thread poller_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> placements_{0};
};

// Reads the service token: DIAMOND_SERVICE_TOKEN, else the file `path` when given, else
// "service_token" in the data folder, else the backend's "service_token" beside it (../backend).
std::string FindServiceToken(const std::string& path, const std::string& dataDir);

}  // namespace gameserver
