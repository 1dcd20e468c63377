#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

using SteadyClock = std::chrono::steady_clock;

// The four matchmaking configurations the client asks for.
inline constexpr const char* kConfigurationNormal = "korrinball-se-normal";
inline constexpr const char* kConfigurationBot = "korrinball-se-normal-bot";
inline constexpr const char* kConfigurationTutorialBot = "korrinball-se-normal-tutorial-bot";
inline constexpr const char* kConfigurationFriend = "korrinball-se-normal-friend";

// Ticket statuses, as the matchmaking service names them.
inline constexpr const char* kStatusQueued = "QUEUED";
inline constexpr const char* kStatusSearching = "SEARCHING";
inline constexpr const char* kStatusPlacing = "PLACING";
inline constexpr const char* kStatusCompleted = "COMPLETED";
inline constexpr const char* kStatusFailed = "FAILED";
inline constexpr const char* kStatusCancelled = "CANCELLED";
inline constexpr const char* kStatusTimedOut = "TIMED_OUT";

struct MatchedPlayerSession {
    std::string PlayerId;
    std::string PlayerSessionId;
};

struct GameSessionConnectionInfo {
    std::string GameSessionArn;
    std::string IpAddress;
    std::string DnsName;
    int Port = 0;
    std::vector<MatchedPlayerSession> MatchedPlayerSessions;
};

struct MatchmakingPlayer {
    std::string PlayerId;
    // Attribute name -> {"N": number} or {"S": text} (also "SL", "SDM"), as on the wire.
    nlohmann::json PlayerAttributes = nlohmann::json::object();
    std::string Team;

    // The number attribute `name`, when present and numeric.
    std::optional<double> Number(const std::string& name) const;
};

struct Ticket {
    std::string TicketId;
    std::string ConfigurationName;
    std::string Status = kStatusQueued;
    std::string StatusReason;
    std::string StatusMessage;
    std::vector<MatchmakingPlayer> Players;
    std::optional<GameSessionConnectionInfo> ConnectionInfo;
    std::chrono::system_clock::time_point StartTime;
    std::optional<std::chrono::system_clock::time_point> EndTime;

    std::uint64_t sequence = 0;       // start order
    SteadyClock::time_point started;  // for time-outs
    SteadyClock::time_point ended;
    std::string placementId;  // while PLACING
    SteadyClock::time_point placingDeadline;

    bool IsFinal() const;
};

// An error in the matchmaking service's own shape: {"__type": Type, "message": Message}.
struct ServiceError {
    std::string Type;
    std::string Message;
};

// What a pairing hook decides for a group of searching tickets.
struct PairingOutcome {
    enum class Kind {
        Completed,  // the session exists: the tickets complete with `connection` at once
        Placing,    // a session is being made: later CompletePlacement/FailPlacement(placementId)
        Failed,     // the tickets fail with the reason and message
    };
    Kind kind = Kind::Completed;
    std::vector<std::string> ticketIds;
    GameSessionConnectionInfo connection;  // all matched players; each ticket shows its own only
    std::string placementId;
    std::string statusReason;
    std::string statusMessage;

    static PairingOutcome Complete(std::vector<std::string> ids, GameSessionConnectionInfo info);
    static PairingOutcome Placing(std::vector<std::string> ids, std::string placementId);
    static PairingOutcome Fail(std::vector<std::string> ids, std::string reason, std::string message);
};

// Decides which searching tickets go together. Called on every tick of the store, once per
// configuration that has searching tickets, with copies of those tickets oldest first. It runs
// under the store's lock, so it must not call the store itself (a placement is answered later,
// from another thread, through CompletePlacement/FailPlacement).
class PairingHook {
public:
    virtual ~PairingHook() = default;
    virtual std::vector<PairingOutcome> Pair(const std::string& configurationName,
                                             const std::vector<Ticket>& searching,
                                             SteadyClock::time_point now) = 0;
};

// The matchmaking tickets: QUEUED on start, SEARCHING from the next tick, then COMPLETED,
// TIMED_OUT, CANCELLED or FAILED (through PLACING when the hook places a session). Thread-safe.
class TicketStore {
public:
    struct Options {
        // Known configurations and how long their tickets may search.
        std::map<std::string, SteadyClock::duration> timeouts;
        // How long a session placement may take before its tickets fail.
        SteadyClock::duration placementTimeout = std::chrono::seconds(10);
        // How long final tickets stay describable.
        SteadyClock::duration retainFinished = std::chrono::minutes(10);
        std::size_t maxLiveTickets = 10000;
    };
    // NORMAL 20 s, BOT and TUTORIAL_BOT 30 s (a bot normally answers within 4 s), FRIEND 90 s.
    static Options DefaultOptions();

    using Now = std::function<SteadyClock::time_point()>;
    explicit TicketStore(Options options = DefaultOptions(), Now now = {});

    void SetPairingHook(std::shared_ptr<PairingHook> hook);
    std::shared_ptr<PairingHook> GetPairingHook() const;

    struct StartResult {
        std::optional<Ticket> ticket;
        std::optional<ServiceError> error;
    };
    // An empty ticket id gets a new one. One player per ticket.
    StartResult Start(const std::string& configurationName, const std::string& ticketId,
                      std::vector<MatchmakingPlayer> players);
    // Known tickets among `ids`, in the order asked; unknown ids are left out.
    std::vector<Ticket> Describe(const std::vector<std::string>& ids) const;
    // Cancels a live ticket; an error for an unknown, final or placing ticket.
    std::optional<ServiceError> Stop(const std::string& ticketId);
    std::optional<Ticket> Get(const std::string& ticketId) const;

    // Answers to a placement started by a Placing outcome; false when it is no longer pending.
    bool CompletePlacement(const std::string& placementId, const GameSessionConnectionInfo& connection);
    bool FailPlacement(const std::string& placementId, const std::string& reason, const std::string& message);

    // Moves queued tickets to searching, asks the hook to pair, times out, purges old tickets.
    void Tick();

    const Options& GetOptions() const { return options_; }

private:
    void Finish(Ticket& ticket, const char* status, std::string reason, std::string message,
                SteadyClock::time_point now);
    void ApplyOutcome(const PairingOutcome& outcome, SteadyClock::time_point now);
    // The tickets still placing under `placementId`, taken off the index.
    std::vector<Ticket*> TakePlacing(const std::string& placementId);

    Options options_;
    Now now_;
    mutable std::mutex mutex_;
    std::shared_ptr<PairingHook> hook_;
    std::map<std::string, Ticket> tickets_;
    // The tickets of each pending placement: answers find them without a walk over every ticket.
    std::map<std::string, std::vector<std::string>> placing_;
    std::size_t live_ = 0;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace backend
