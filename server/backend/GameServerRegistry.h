#pragma once

#include "server/backend/RulePairingHook.h"
#include "server/backend/TicketStore.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// One player of a placed session, as the game server receives it.
struct PlacementPlayer {
    std::string PlayerId;
    std::string PlayerSessionId;
    std::string TicketId;
    nlohmann::json PlayerAttributes = nlohmann::json::object();
};

// A session the backend asks a game server to host.
struct Placement {
    std::string PlacementId;
    std::string GameSessionId;
    std::string ConfigurationName;
    std::vector<PlacementPlayer> Players;
};

// A player session, once the game server asks about it at login.
struct PlayerSessionInfo {
    std::string PlayerSessionId;
    std::string PlayerId;
    std::string GameSessionId;
    std::string ConfigurationName;
    std::string TicketId;
    nlohmann::json PlayerAttributes = nlohmann::json::object();
};

// The game servers that registered with the backend, and the session creator that hands them
// the matched tickets. A game server registers (its address and port), then long-polls for
// placements, answers each (accepted: the tickets complete with its address; refused: they
// fail), and validates each player session once when the player logs in. A server that has not
// polled for `lease` is dropped. Thread-safe.
class GameServerRegistry : public SessionCreator {
public:
    struct Options {
        SteadyClock::duration lease = std::chrono::seconds(15);
        SteadyClock::duration maxPollWait = std::chrono::seconds(25);
        // Unused player sessions are forgotten after this.
        SteadyClock::duration sessionLifetime = std::chrono::minutes(10);
        std::size_t maxServers = 64;
        std::size_t maxPendingPerServer = 1000;
    };

    using Now = std::function<SteadyClock::time_point()>;
    GameServerRegistry(TicketStore& store, Options options, Now now = {});
    ~GameServerRegistry() override;

    // A new game server id, or nullopt when too many are registered.
    std::optional<std::string> Register(const std::string& ipAddress, int port);
    bool Unregister(const std::string& serverId);

    // Waits up to `wait` (at most maxPollWait) for placements for this server and hands them
    // over; nullopt for an unknown server. Also renews the server's lease.
    std::optional<std::vector<Placement>> Poll(const std::string& serverId, SteadyClock::duration wait);

    // Expired: the tickets had already ended (timed out); the session will get no players.
    enum class AnswerResult { Done, Expired, UnknownPlacement, NotYours };
    AnswerResult Answer(const std::string& serverId, const std::string& placementId, bool accepted,
                        const std::string& message);

    enum class ValidateResult { Valid, Unknown, AlreadyUsed, NotYours };
    // Checks a player session at login and marks it used: a session is good for one login.
    ValidateResult Validate(const std::string& serverId, const std::string& playerSessionId,
                            const std::string& gameSessionId, PlayerSessionInfo* info);

    // Drops servers whose lease ran out and sessions nobody used.
    void Expire();
    // Wakes every waiting poll; later polls return at once.
    void Shutdown();

    std::size_t ServerCount() const;

    // SessionCreator
    bool Available() override;
    bool PlaceSession(const SessionRequest& request) override;

private:
    struct Server {
        std::string id;
        std::string ipAddress;
        int port = 0;
        SteadyClock::time_point lastSeen;
        int activePolls = 0;
        std::deque<Placement> pending;
    };
    struct PlacementState {
        std::string serverId;
        std::string gameSessionId;
        SteadyClock::time_point created;
        std::vector<std::string> sessionIds;  // its players' sessions
    };
    struct Session {
        PlayerSessionInfo info;
        std::string serverId;
        std::string placementId;
        enum class State { Pending, Reserved, Active } state = State::Pending;
        SteadyClock::time_point created;
    };

    bool IsLive(const Server& s, SteadyClock::time_point now) const;

    TicketStore& store_;
    Options options_;
    Now now_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool shutdown_ = false;
    std::map<std::string, Server> servers_;
    std::map<std::string, PlacementState> placements_;
    std::map<std::string, Session> sessions_;
    std::size_t nextServer_ = 0;
};

}  // namespace backend
