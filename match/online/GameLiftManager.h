#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/MatchKind.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "platform/AsyncResult.h"
#include "platform/Matchmaking.h"

// Finds an opponent through the matchmaking service and hands the game server's address, port and
// the player's session id to the game-server client.
//
// One ticket at a time: a start sends the request, the answer (on a worker thread) is handed to
// DoOnMainThread, and while the ticket lives it is described once per second until it reaches a
// final status. Every field and every call into the lobby, analytics and the game-server client
// happen on the main thread.
class GameLiftManager : public engine::Singleton<GameLiftManager> {
public:
    using MatchType = MatchKind;

    using Service = platform::MatchmakingService;
    using ServiceFactory = std::function<std::shared_ptr<Service>()>;

    // The instance; looks for one in the scene when none has claimed the place yet.
    static GameLiftManager* Instance();

    void Awake() override;

    // Creates the service client once (the endpoint, region and credentials are settings). Later
    // calls do nothing.
    void InitSDK();
    // Starts a search, see the source for the steps.
    void StartMatchmaking(MatchType matchType, int roomid, bool isMatchTimeReset);
    // Stops the held ticket and waits for the answer; on success the search goes back home. A
    // search whose start is still unanswered is stopped when the answer comes: its ticket is let
    // go, never polled, and the search goes back home (or gives way to a start asked for since).
    void StopMatchmaking();
    // One describe request for the held ticket.
    void DescribeMatchmaking();

    // The service configuration of each match type, and back.
    static const char* ConfigurationName(MatchType matchType);
    static std::optional<MatchType> MatchTypeOfConfiguration(std::string_view configurationName);
    static const char* MatchTypeName(MatchType matchType);

    // Where InitSDK gets its client (by default: from the client's settings). Tests put a scripted
    // service here.
    static void SetServiceFactory(ServiceFactory factory);

    std::shared_ptr<Service> GameLiftClient;
    // Saved "USER_NAME", "-", GameContext.UID of the current request.
    std::string MatchmakingPlayerId;
    // The ticket being matched; "" when none. A held ticket blocks a new start.
    std::string MatchmakingTicketId;
    // Of the last completed ticket. The session id is a credential: it goes to the game server and
    // nowhere else (never to the log).
    std::string PlayerSessionId;
    std::string ServerIp;
    int ServerPort = 0;
    // Polls made for the current search, reported to analytics when it succeeds.
    int MatchConnectTime = 0;

    // A start request is on its way (no ticket id yet).
    bool IsRequesting() const { return requesting_; }
    // A poll is waiting for its second to pass.
    bool IsPollPending() const { return poll_.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    void OnStartAnswered(platform::AsyncResult<platform::StartMatchmakingResponse> result);
    void OnDescribeAnswered(const std::string& ticketId,
                            platform::AsyncResult<platform::DescribeMatchmakingResponse> result);
    void StartPoll();
    void StopPoll();
    // The search ends without a match: back to the idle lobby.
    void BackHome();
    // A bot, tutorial-bot or friend search ran out of time.
    void MatchTimeOut();
    // Lets go of the held ticket, telling the service so it is not matched after all.
    void ReleaseTicket();

    struct QueuedStart {
        MatchType matchType;
        int roomid;
        bool isMatchTimeReset;
    };

    engine::RoutineHandle poll_;
    bool requesting_ = false;
    bool stopRequested_ = false;
    std::optional<QueuedStart> queuedStart_;
};
