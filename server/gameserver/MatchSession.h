#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "match/net/NetMessages.h"
#include "server/gameserver/Bot.h"
#include "server/gameserver/CardTable.h"
#include "server/gameserver/EffectTable.h"
#include "server/gameserver/MatchHost.h"
#include "server/gameserver/MatchState.h"
#include "server/gameserver/ReplayWriter.h"
#include "server/gameserver/Scheduler.h"
#include "server/gameserver/ServerSettings.h"

namespace gameserver {

struct MatchConfig {
    std::string GameSessionId;
    MatchType Type = MatchType::NORMAL;
    std::vector<std::string> HumanPlayerIds;  // two for NORMAL and FRIEND, one with a bot
    std::uint32_t Seed = 1;
};

// One game session: its players' seats, the turn barrier, deadlines, bots, chat, the game end and
// rematches. Runs on one shard's thread; every entry point is called there.
class MatchSession {
public:
    MatchSession(MatchHost& host, const ServerSettings& settings, const CardTable& cards,
                 const EffectTable& effects, Scheduler& scheduler, MatchConfig config);

    void Start();
    // A player whose session id this match issued, with the deck the server rebuilt.
    void OnLogin(PeerId peer, const match::net::CSLogin& login, std::vector<TacticCard> deck);
    void OnMessage(PeerId peer, const match::net::DecodedPayload& message);
    void OnPeerGone(PeerId peer);

    const std::string& Id() const { return config_.GameSessionId; }
    bool Finished() const { return finished_; }
    bool IsGameOver() const { return phase_ == Phase::GameOver; }
    int RematchCount() const { return rematchCount_; }
    const MatchState* State() const { return state_.get(); }

private:
    enum class Phase { Gathering, WaitReady, WaitPlays, GameOver };

    struct Seat {
        bool human = true;
        bool tutorialBot = false;
        std::string playerId;
        PeerId peer = 0;
        bool loggedIn = false;
        bool matchStarted = false;
        bool gone = false;
        TeamType side = TeamType::HOME;
        std::string teamName;
        std::optional<std::string> country;
        int level = 1;
        int elo = 0;
        std::vector<TacticCard> deck;
        // Per match.
        bool ready = false;
        bool readySent = false;  // a CS_TurnReady came in this match
        bool played = false;
        int slot = 0;
        bool exitPending = false;
        bool rematchAsked = false;
        bool rematchReady = false;

        bool Connected() const { return human && !gone && peer != 0; }
    };

    Seat* SeatOf(PeerId peer);
    Seat& Other(const Seat& seat) { return &seat == &seats_[0] ? seats_[1] : seats_[0]; }
    Seat& SeatOn(TeamType side) { return seats_[0].side == side ? seats_[0] : seats_[1]; }

    template <class T>
    void Send(Seat& seat, const T& msg);
    // Whether messages are being kept for the replay (encoding one costs as much as sending it).
    bool Recording() const;
    void Record(const Seat& seat, match::net::NetMsgType type, const std::string& payload, bool fromServer);
    void Refuse(const Seat& seat, match::net::NetMsgType type, const char* reason) const;
    // Records, as the seat's play, the card the server counts for it (its hand slot).
    void RecordPlay(const Seat& seat);

    void MakeBotSeat(Seat& seat, const Seat& against, bool tutorial);
    void TryBeginMatch();
    void BeginMatch(bool rematch);
    void OnJoinTimeout();
    void OnTurnReady(Seat& seat);
    void StartTurn();
    void OnPlay(Seat& seat, const match::net::CSPlay& play);
    void ScheduleBotPlay(Seat& bot);
    void ResolveTurn();
    void OnReadyTimeout();
    void EnterGameOver();
    void OnChat(Seat& seat, int index);
    void AskRematch(Seat& seat);
    void OnRematchReady(Seat& seat);
    void OnRematchTimeout();
    void Leave(Seat& seat, const std::string& reason);
    void Finish();
    void WriteReplay();

    MatchHost& host_;
    const ServerSettings& settings_;
    const CardTable& cards_;
    const EffectTable& effects_;
    Scheduler& scheduler_;
    MatchConfig config_;
    engine::RandomGenerator random_;

    std::array<Seat, 2> seats_;
    std::unique_ptr<MatchState> state_;
    Phase phase_ = Phase::Gathering;
    int stadium_ = -1;
    int rematchCount_ = 0;
    bool forfeited_ = false;
    bool rematchAccepted_ = false;
    bool rematchClosed_ = false;
    bool finished_ = false;
    bool replayWritten_ = false;
    std::int64_t matchStartMs_ = 0;
    std::vector<ReplayEvent> events_;

    Timer joinTimer_;
    Timer readyTimer_;
    Timer playTimer_;
    Timer rematchTimer_;
    Timer idleTimer_;
    std::array<Timer, 2> botTimers_;
    Timer botChatTimer_;
};

}  // namespace gameserver
