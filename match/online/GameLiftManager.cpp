/*
 * Runs one matchmaking search at a time. StartMatchmaking asks for a ticket, OnStartAnswered
 * stores its id, and a poll asks for its state until that is final. A completed ticket gives
 * CNetworkManager its address and session id, a timed-out one leads to a bot search or the
 * time-out event, and other endings go through BackHome. Start and describe answers are posted to
 * DoOnMainThread, so they change the manager's state on the main thread. Beside the ticket id,
 * requesting_, stopRequested_ and queuedStart_ cover the gap between asking for a ticket and
 * getting it.
 */
#include "match/online/GameLiftManager.h"
#include "match/online/MatchHooks.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Build.h"
#include "core/FirebaseLogs.h"
#include "core/FirebaseMng.h"
#include "core/GameContext.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "data/LocalInventory.h"
#include "engine/Engine.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "match/online/CNetworkManager.h"
#include "match/online/DoOnMainThread.h"

namespace {

using platform::AsyncResult;
using platform::DescribeMatchmakingResponse;
using platform::StartMatchmakingResponse;
using platform::StopMatchmakingResponse;

constexpr float kPollSeconds = 1.0f;

// Empty unless SetServiceFactory was called; InitSDK then makes the platform's own service.
GameLiftManager::ServiceFactory& Factory() {
    static GameLiftManager::ServiceFactory factory;
    return factory;
}

// One service client for the whole run: a manager made again after the long-absence restart
// takes the same one, and dropping a manager never waits for a call in flight.
std::shared_ptr<GameLiftManager::Service>& SharedClient() {
    static std::shared_ptr<GameLiftManager::Service> client;
    return client;
}

// One log line of ticket state; a queued ticket T1 without reason or message reads
// 200/QUEUED///T1.
std::string Joined(int statusCode, const platform::MatchmakingTicket& t) {
    return std::to_string(statusCode) + "/" + t.Status + "/" + t.StatusReason + "/" + t.StatusMessage + "/" +
           t.TicketId;
}

}  // namespace

// While no instance has claimed the singleton, the running engine is searched for one; without an
// engine the result is null.
GameLiftManager* GameLiftManager::Instance() {
    if (auto* self = engine::Singleton<GameLiftManager>::Instance()) return self;
    auto* engine = engine::Engine::Current();
    return engine ? engine->FindObjectOfType<GameLiftManager>(true) : nullptr;
}

void GameLiftManager::Awake() {
    ClaimInstance();
}

void GameLiftManager::OnDestroy() {
    // Lets go of this manager's share alone; the static pointer keeps the service alive for the
    // next manager.
    GameLiftClient.reset();
}

void GameLiftManager::SetServiceFactory(ServiceFactory factory) {
    Factory() = std::move(factory);
    // Dropped so that the next InitSDK builds from the new factory. A manager that already holds a
    // client keeps it, since InitSDK returns early there.
    SharedClient().reset();
}

const char* GameLiftManager::ConfigurationName(MatchType matchType) {
    switch (matchType) {
        case MatchType::NORMAL:
            return Build::AWS_MATCHMAKER;
        case MatchType::BOT:
            return Build::AWS_MATCHMAKER_BOT;
        case MatchType::TUTORIAL_BOT:
            return Build::AWS_MATCHMAKER_TUTORIAL_BOT;
        case MatchType::FRIEND:
            return Build::AWS_MATCHMAKER_FRIEND;
    }
    return "";
}

// The reverse of ConfigurationName, found by comparing the name with each type's configuration. An
// unknown name gives nullopt, which the time-out handling treats as not NORMAL.
std::optional<GameLiftManager::MatchType> GameLiftManager::MatchTypeOfConfiguration(std::string_view name) {
    for (MatchType t : {MatchType::NORMAL, MatchType::BOT, MatchType::TUTORIAL_BOT, MatchType::FRIEND})
        if (name == ConfigurationName(t)) return t;
    return std::nullopt;
}

const char* GameLiftManager::MatchTypeName(MatchType matchType) {
    switch (matchType) {
        case MatchType::NORMAL:
            return "NORMAL";
        case MatchType::BOT:
            return "BOT";
        case MatchType::TUTORIAL_BOT:
            return "TUTORIAL_BOT";
        case MatchType::FRIEND:
            return "FRIEND";
    }
    return "";
}

void GameLiftManager::InitSDK() {
    if (GameLiftClient) return;
    auto& shared = SharedClient();
    if (!shared) {
        // The platform's HTTP layer validates the service's certificates against the trusted roots.
        shared = Factory() ? Factory()() : PlatformServices::CreateMatchmaking();
        if (!shared) {
            engine::Log::Error("GameLiftManager.InitSDK: no matchmaking service could be made");
            return;
        }
    }
    GameLiftClient = shared;
}

void GameLiftManager::StartMatchmaking(MatchType matchType, int roomid, bool isMatchTimeReset) {
    // The count carries over when the flag is false, as on the switch to a bot: 30 polls against
    // players and 5 against the bot are logged as 35.
    if (isMatchTimeReset) MatchConnectTime = 0;
    // A search stopped before its start was answered gives way to this one once the answer has
    // come and its ticket is let go.
    if (requesting_ && stopRequested_) {
        engine::Log::Info("start match making after the stopped one");
        // Holds a single start: another one made before the answer replaces it, so the last choice
        // is the one that runs.
        queuedStart_ = QueuedStart{matchType, roomid, isMatchTimeReset};
        return;
    }
    // One ticket at a time, counting one that is still being asked for.
    if (!MatchmakingTicketId.empty() || requesting_) {
        engine::Log::Info("TicketId Already Exist");
        return;
    }
    auto* context = GameContext::Instance();
    if (context) context->SetMatchType(matchType);

    auto* inventory = LocalInventory::Instance();
    const std::string userName = inventory ? inventory->GetDataText("USER_NAME") : std::string();
    // The player's rating is the trophy count the matches win and lose.
    const int rating = inventory ? inventory->GetDataInt("AcquiredTrophy") : 0;
    // Kept as a member because the finished ticket lists a session per player, and this id picks
    // out our own. The name Ann with UID 42 gives Ann-42.
    MatchmakingPlayerId = userName + "-" + (context ? context->UID() : std::string());

    platform::MatchmakingPlayer player;
    player.PlayerId = MatchmakingPlayerId;
    player.PlayerAttributes["elo"] = platform::PlayerAttribute::Number(rating);
    player.PlayerAttributes["room"] = platform::PlayerAttribute::Number(roomid);

    platform::StartMatchmakingRequest request;
    request.ConfigurationName = ConfigurationName(matchType);
    request.TicketId = engine::Guid::NewGuid();
    request.Players.push_back(std::move(player));

    engine::Log::Error("MATCHMAKERREADY");
    InitSDK();
    // Marks the time between the request and its answer, when there is no ticket id yet to refuse
    // a second start or to stop.
    requesting_ = true;
    engine::Ref<GameLiftManager> self(this);
    // May be called on a worker thread, so it does nothing but queue the result. The Ref is tested
    // on the main thread, where an answer for a destroyed manager is dropped.
    auto answer = [self](AsyncResult<StartMatchmakingResponse> result) {
        DoOnMainThread::ExecuteOnMainThread([self, result = std::move(result)]() mutable {
            if (auto* manager = self.get()) manager->OnStartAnswered(std::move(result));
        });
    };
    if (GameLiftClient)
        GameLiftClient->StartMatchmakingAsync(std::move(request), answer);
    else
        answer(AsyncResult<StartMatchmakingResponse>::Fault("no matchmaking service"));
    engine::Log::Info(std::string("start match making: ") + MatchTypeName(matchType));
}

void GameLiftManager::OnStartAnswered(AsyncResult<StartMatchmakingResponse> result) {
    requesting_ = false;
    engine::Log::Info("response start match making");
    const auto& response = result.value;
    // A call can complete and still be refused, so the status and a non-empty ticket id count too;
    // an empty id would read as no ticket everywhere else.
    const bool accepted =
        result.IsCompleted() && response.HttpStatusCode == 200 && !response.Ticket.TicketId.empty();
    // Read and cleared in one step, so the stop applies to this answer and not to the next search.
    if (std::exchange(stopRequested_, false)) {
        // Stopped while it was asked for: the ticket is let go at once and never polled.
        if (accepted) {
            // Stored just so that ReleaseTicket, which works on the held id, has something to
            // stop.
            MatchmakingTicketId = response.Ticket.TicketId;
            ReleaseTicket();
        }
        // Taken out before it is started, or it would run again after a later stop. BackHome is
        // skipped on this path, as its cancel event would reach the lobby while the new search
        // begins.
        if (auto next = std::exchange(queuedStart_, std::nullopt)) {
            StartMatchmaking(next->matchType, next->roomid, next->isMatchTimeReset);
            return;
        }
        BackHome();
        return;
    }
    if (!accepted) {
        engine::Log::Info("start match making fail" +
                          (result.error.empty() ? std::string() : ": " + result.error));
        BackHome();
        return;
    }
    MatchmakingTicketId = response.Ticket.TicketId;
    StartPoll();
    MatchHooks::Lobby(MatchHooks::LobbyEvent::MATCH_START_RESULT);
    engine::Log::Info(Joined(response.HttpStatusCode, response.Ticket));
}

// Arms one poll, replacing a pending one. The next is armed once an answer shows the ticket is not
// final, so requests don't pile up: an answer that takes 0.4 s puts about 1.4 s between them.
void GameLiftManager::StartPoll() {
    StopPoll();
    poll_ = Invoke(
        [this] {
            DescribeMatchmaking();
            // Counts polls, not measured seconds, so slow answers make it lag behind the real
            // waiting time.
            ++MatchConnectTime;
        },
        kPollSeconds);
}

void GameLiftManager::StopPoll() {
    poll_.Stop();
}

void GameLiftManager::DescribeMatchmaking() {
    if (MatchmakingTicketId.empty()) return;
    engine::Log::Info("describe match making");
    // Travels with the request, so the answer can be compared with the ticket held when it
    // arrives.
    const std::string ticketId = MatchmakingTicketId;
    engine::Ref<GameLiftManager> self(this);
    auto answer = [self, ticketId](AsyncResult<DescribeMatchmakingResponse> result) {
        DoOnMainThread::ExecuteOnMainThread([self, ticketId, result = std::move(result)]() mutable {
            if (auto* manager = self.get()) manager->OnDescribeAnswered(ticketId, std::move(result));
        });
    };
    if (GameLiftClient)
        GameLiftClient->DescribeMatchmakingAsync({ticketId}, answer);
    else
        answer(AsyncResult<DescribeMatchmakingResponse>::Fault("no matchmaking service"));
}

void GameLiftManager::OnDescribeAnswered(const std::string& ticketId,
                                         AsyncResult<DescribeMatchmakingResponse> result) {
    engine::Log::Info("response describe match making");
    // The search this answer belongs to was stopped (or ended) while it was on its way.
    if (ticketId != MatchmakingTicketId) return;

    const std::vector<platform::MatchmakingTicket> empty;
    // A failed call is read as an empty list, so it and an answer without tickets end the search
    // alike. The ticket is still held then, and BackHome asks the service to stop it.
    const auto& list = result.IsCompleted() ? result.value.TicketList : empty;
    if (list.empty()) {
        if (result.IsFaulted()) engine::Log::Warning("describe match making failed: " + result.error);
        BackHome();
        return;
    }
    const auto& ticket = list.front();
    engine::Log::Info(Joined(result.value.HttpStatusCode, ticket));
    LogExtension::Log(ticket.ConfigurationName, "ConfigName");

    if (!ticket.IsFinal()) {
        StartPoll();
        return;
    }
    // Cleared before the branches below: a final ticket needs no stop, so BackHome and
    // MatchTimeOut find nothing to release, and the bot search gets past the one-ticket check in
    // StartMatchmaking.
    MatchmakingTicketId.clear();

    if (ticket.Status == "COMPLETED") {
        if (!ticket.ConnectionInfo || ticket.ConnectionInfo->IpAddress.empty() ||
            ticket.ConnectionInfo->Port <= 0) {
            // Nothing to connect to: the search ends as a failed one would.
            engine::Log::Error("match success without a game server address");
            BackHome();
            return;
        }
        MatchHooks::Lobby(MatchHooks::LobbyEvent::MATCH_SUCCESS);
        const auto& info = *ticket.ConnectionInfo;
        for (const auto& session : info.MatchedPlayerSessions) {
            if (session.PlayerId == MatchmakingPlayerId) {
                // Must be set before ConnectServer below, since the login sent on connecting reads
                // it.
                PlayerSessionId = session.PlayerSessionId;
                break;
            }
        }
        ServerIp = info.IpAddress;
        ServerPort = info.Port;
        engine::Log::Info("match success: " + ServerIp + "/" + std::to_string(ServerPort));
        FirebaseMng::FirebaseLog(FirebaseLogs::PLAY_BALL_MATCH, "MatchConnectTimeValue",
                                 std::to_string(MatchConnectTime));
        if (auto* network = CNetworkManager::Instance()) network->ConnectServer(ServerIp, ServerPort);
        return;
    }
    if (ticket.Status == "TIMED_OUT") {
        auto type = MatchTypeOfConfiguration(ticket.ConfigurationName);
        // An unknown name leaves type empty, which compares unequal to NORMAL and so takes the
        // else branch, as the bot and friend searches do.
        if (type == MatchType::NORMAL) {
            // No player in time: the same search goes on against a bot.
            StartMatchmaking(MatchType::BOT, 0, false);
        } else {
            // A name we don't know still ends the search, or the waiting popup would hang.
            MatchTimeOut();
        }
        return;
    }
    // CANCELLED or FAILED.
    BackHome();
}

void GameLiftManager::ReleaseTicket() {
    if (MatchmakingTicketId.empty()) return;
    // The id leaves the member before the stop is sent, so a describe answer still on its way no
    // longer matches and is dropped.
    const std::string ticketId = std::exchange(MatchmakingTicketId, std::string());
    if (!GameLiftClient) return;
    // Nobody waits for this answer. Its callback just logs and captures nothing of the manager, so
    // it needs neither the main-thread queue nor a Ref.
    GameLiftClient->StopMatchmakingAsync(ticketId, [](AsyncResult<StopMatchmakingResponse> result) {
        if (!result.IsCompleted() || result.value.HttpStatusCode != 200)
            engine::Log::Warning("stop of a released ticket failed: " + result.error);
    });
}

// The common end of a search without a match. It may be called with or without a ticket, as
// StopPoll and ReleaseTicket have nothing to do when none is active.
void GameLiftManager::BackHome() {
    StopPoll();
    ReleaseTicket();
    MatchHooks::Lobby(MatchHooks::LobbyEvent::MATCH_CANCEL);
    MatchConnectTime = 0;
}

// Same clean-up as BackHome, but the lobby gets the time-out event instead of the cancel.
void GameLiftManager::MatchTimeOut() {
    StopPoll();
    ReleaseTicket();
    MatchHooks::Lobby(MatchHooks::LobbyEvent::MATCH_TIME_OUT);
    MatchConnectTime = 0;
}

void GameLiftManager::StopMatchmaking() {
    if (MatchmakingTicketId.empty()) {
        if (requesting_) {
            // No ticket to stop yet: it is let go when the start is answered.
            engine::Log::Info("stop match making once the start is answered");
            // Picked up by OnStartAnswered; until then a new start is queued instead of refused.
            stopRequested_ = true;
            return;
        }
        engine::Log::Info("TicketId None");
        return;
    }
    engine::Log::Info("stop match making");
    InitSDK();
    if (!GameLiftClient) return;
    // Uses the call that returns its result directly, so the lobby hears of the cancel after the
    // service has confirmed it with a 200.
    auto result = GameLiftClient->StopMatchmaking(MatchmakingTicketId);
    if (!result.IsCompleted() || result.value.HttpStatusCode != 200) {
        // The ticket stays held; its poll goes on and reports how it ends.
        engine::Log::Warning("stop match making failed: " + result.error);
        return;
    }
    engine::Log::Info("response stop match making");
    // Already stopped, so the id is cleared first; otherwise ReleaseTicket in BackHome would stop
    // the same ticket a second time.
    MatchmakingTicketId.clear();
    BackHome();
}
