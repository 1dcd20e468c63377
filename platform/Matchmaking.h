#pragma once

#include "platform/AsyncResult.h"
#include "platform/Http.h"
#include "platform/SigV4.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Settings;
class Worker;

// Records of the matchmaking service's JSON 1.1 API, members named as on the wire.
struct PlayerAttribute {
    std::optional<std::string> S;
    std::optional<double> N;

    static PlayerAttribute Number(double n) { return {std::nullopt, n}; }
    static PlayerAttribute Text(std::string s) { return {std::move(s), std::nullopt}; }
};

struct MatchmakingPlayer {
    std::string PlayerId;
    std::map<std::string, PlayerAttribute> PlayerAttributes;
};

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

struct MatchmakingTicket {
    std::string TicketId;
    std::string ConfigurationName;
    std::string
        Status;  // QUEUED, SEARCHING, REQUIRES_ACCEPTANCE, PLACING, COMPLETED, FAILED, CANCELLED, TIMED_OUT
    std::string StatusReason;
    std::string StatusMessage;
    std::vector<MatchmakingPlayer> Players;
    std::optional<GameSessionConnectionInfo> ConnectionInfo;  // "GameSessionConnectionInfo"

    bool IsFinal() const;
};

struct StartMatchmakingRequest {
    std::string ConfigurationName;
    std::string TicketId;  // "" lets the service choose
    std::vector<MatchmakingPlayer> Players;
};

// Each answer carries the HTTP status; a faulted result also names the service's error type
// ("__type") in ErrorType and its message in the result's error text.
struct StartMatchmakingResponse {
    int HttpStatusCode = 0;
    std::string ErrorType;
    MatchmakingTicket Ticket;  // "MatchmakingTicket"
};

struct DescribeMatchmakingResponse {
    int HttpStatusCode = 0;
    std::string ErrorType;
    std::vector<MatchmakingTicket> TicketList;
};

struct StopMatchmakingResponse {
    int HttpStatusCode = 0;
    std::string ErrorType;
};

// Start, describe and stop matchmaking. The asynchronous calls complete on a worker thread; the
// caller posts what it needs to the main thread.
class MatchmakingService {
public:
    template <class T>
    using Callback = std::function<void(AsyncResult<T>)>;

    virtual ~MatchmakingService() = default;
    virtual void StartMatchmakingAsync(StartMatchmakingRequest request,
                                       Callback<StartMatchmakingResponse> done) = 0;
    virtual void DescribeMatchmakingAsync(std::vector<std::string> ticketIds,
                                          Callback<DescribeMatchmakingResponse> done) = 0;
    virtual void StopMatchmakingAsync(std::string ticketId, Callback<StopMatchmakingResponse> done) = 0;
    // Blocks the calling thread until the answer (for a caller that must know before going on).
    virtual AsyncResult<StopMatchmakingResponse> StopMatchmaking(const std::string& ticketId) = 0;
};

// The service over HTTP: `POST /` with "X-Amz-Target: GameLift.<Action>" and
// "Content-Type: application/x-amz-json-1.1". With credentials the requests are signed
// (Signature Version 4, service "gamelift"), so the client works against the hosted service;
// without them (the local backend) they go unsigned.
class MatchmakingClient : public MatchmakingService {
public:
    MatchmakingClient(Url endpoint, std::string region, sigv4::Credentials credentials,
                      HttpOptions options = {});
    // The endpoint and the time-outs from the settings (the hosted service of `region` when no
    // endpoint is set), with the given region and credentials; nullptr (and `error`) when the
    // endpoint is not a usable address.
    static std::unique_ptr<MatchmakingClient> FromSettings(const Settings& settings, std::string region,
                                                           sigv4::Credentials credentials,
                                                           std::string* error = nullptr);

    void StartMatchmakingAsync(StartMatchmakingRequest request,
                               Callback<StartMatchmakingResponse> done) override;
    void DescribeMatchmakingAsync(std::vector<std::string> ticketIds,
                                  Callback<DescribeMatchmakingResponse> done) override;
    void StopMatchmakingAsync(std::string ticketId, Callback<StopMatchmakingResponse> done) override;
    AsyncResult<StopMatchmakingResponse> StopMatchmaking(const std::string& ticketId) override;

    bool Signs() const { return !credentials_.Empty(); }
    // The request as it would be sent (signed when credentials are set), for tests and tools.
    HttpRequest BuildRequest(const std::string& action, const std::string& body) const;

private:
    Url endpoint_;
    std::string region_;
    sigv4::Credentials credentials_;
    HttpClient http_;
};

// A scripted service for tests: each call is answered by its handler (by default a QUEUED ticket,
// SEARCHING descriptions and a 200 stop) on a worker thread, and every request is recorded.
class FakeMatchmaking : public MatchmakingService {
public:
    FakeMatchmaking();
    ~FakeMatchmaking() override;

    std::function<AsyncResult<StartMatchmakingResponse>(const StartMatchmakingRequest&)> onStart;
    std::function<AsyncResult<DescribeMatchmakingResponse>(const std::vector<std::string>&)> onDescribe;
    std::function<AsyncResult<StopMatchmakingResponse>(const std::string&)> onStop;

    void StartMatchmakingAsync(StartMatchmakingRequest request,
                               Callback<StartMatchmakingResponse> done) override;
    void DescribeMatchmakingAsync(std::vector<std::string> ticketIds,
                                  Callback<DescribeMatchmakingResponse> done) override;
    void StopMatchmakingAsync(std::string ticketId, Callback<StopMatchmakingResponse> done) override;
    AsyncResult<StopMatchmakingResponse> StopMatchmaking(const std::string& ticketId) override;

    std::vector<StartMatchmakingRequest> Starts() const;
    std::vector<std::vector<std::string>> Describes() const;
    std::vector<std::string> Stops() const;

private:
    mutable std::mutex mutex_;
    std::vector<StartMatchmakingRequest> starts_;
    std::vector<std::vector<std::string>> describes_;
    std::vector<std::string> stops_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
