/*
 * Plays one match between two seats, each held by a person or a bot, from the logins to the last
 * rematch. The phases run from Gathering through WaitReady and WaitPlays, which alternate turn by
 * turn, to GameOver, from where an accepted rematch leads back to WaitReady. A turn opens when
 * both seats are ready and resolves when both have played, and timers step in for a player who
 * does not answer. Bots go through the same play and rematch methods as people. Messages of a
 * running game are collected as events and written as a replay when it ends.
 */
#include "server/gameserver/MatchSession.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "server/gameserver/SessionAuthority.h"

namespace gameserver {

using namespace match::net;

const char* MatchTypeName(MatchType type) {
    switch (type) {
        case MatchType::NORMAL:
            return "NORMAL";
        case MatchType::BOT:
            return "BOT";
        case MatchType::TUTORIAL_BOT:
            return "TUTORIAL_BOT";
        case MatchType::FRIEND:
            return "FRIEND";
    }
    return "UNKNOWN";
}

namespace {

constexpr int kEmoticonCount = 24;
// The order in which a turn's two messages of a kind go out and are recorded.
constexpr TeamType kSideOrder[] = {TeamType::HOME, TeamType::AWAY};

// Takes 1 to 8 letters and lowers them: "KR" gives "kr", while "K1", an empty text or nine letters
// give no country at all. The casts are needed because isalpha and tolower are undefined for
// negative char values.
std::optional<std::string> CountryCode(const std::string& country) {
    if (country.empty() || country.size() > 8) return std::nullopt;
    std::string lower;
    for (char c : country) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

MatchSession::MatchSession(MatchHost& host, const ServerSettings& settings, const CardTable& cards,
                           const EffectTable& effects, Scheduler& scheduler, MatchConfig config)
    : host_(host),
      settings_(settings),
      cards_(cards),
      effects_(effects),
      scheduler_(scheduler),
      config_(std::move(config)),
      random_(config_.Seed) {}

// A seat without a human id is a bot's, but it has no deck yet, and that holds TryBeginMatch back
// until the bot is made. The join timer bounds the whole wait for players.
void MatchSession::Start() {
    // Sides are drawn once; a rematch swaps them.
    bool firstIsHome = random_.Range(0, 2) == 0;
    seats_[0].side = firstIsHome ? TeamType::HOME : TeamType::AWAY;
    seats_[1].side = Opposite(seats_[0].side);
    for (std::size_t i = 0; i < 2; ++i) {
        if (i < config_.HumanPlayerIds.size()) {
            seats_[i].playerId = config_.HumanPlayerIds[i];
        } else {
            seats_[i].human = false;  // its profile is made once the player's login shows its level
        }
    }
    joinTimer_.Start(scheduler_, settings_.JoinTimeoutMs, [this] { OnJoinTimeout(); });
}

// Peer 0 means no connection. Leave sets it, so without the check a lookup of 0 would find the
// seat of a player who has gone.
MatchSession::Seat* MatchSession::SeatOf(PeerId peer) {
    for (auto& seat : seats_) {
        if (seat.human && seat.peer == peer && peer != 0) return &seat;
    }
    return nullptr;
}

void MatchSession::Refuse(const Seat& seat, NetMsgType type, const char* reason) const {
    engine::Log::Warning(std::string("gameserver: refused ") + NetMsgTypeName(type) + " from peer " +
                         std::to_string(seat.peer) + " in match " + config_.GameSessionId + ": " + reason);
}

// Callers ask this before they encode a message just for the replay, which saves the work when it
// would be thrown away. Rematch talk after the game falls outside the recording, until BeginMatch
// opens a new one.
bool MatchSession::Recording() const {
    return phase_ != Phase::Gathering && !replayWritten_ && host_.WantsReplays();
}

// The side is the receiver's for a server message and the sender's for a player's. Times count
// from BeginMatch, not from the start of the server.
void MatchSession::Record(const Seat& seat, NetMsgType type, const std::string& payload, bool fromServer) {
    if (!Recording()) return;
    if (type == NetMsgType::SC_Ping || type == NetMsgType::CS_Ping) return;
    ReplayEvent event;
    event.IsServer = fromServer;
    event.HomeAway = static_cast<int>(seat.side);
    event.MsgType = static_cast<int>(type);
    event.ReplayMsg = payload;
    event.Time = scheduler_.NowMs() - matchStartMs_;
    events_.push_back(std::move(event));
}

// Records before it looks at the connection, so the replay also holds what a bot or a departed
// player would have received.
template <class T>
void MatchSession::Send(Seat& seat, const T& msg) {
    std::string payload = EncodeMessage(msg);
    Record(seat, T::kType, payload, true);
    if (seat.Connected()) host_.SendTo(seat.peer, payload);
}

// Rebuilds the seat in place, so references to it stay valid, and keeps only its side. The old
// player's id and peer are lost here, so a connection that is still open has to be closed before
// the call. The bot counts as logged in and started and does not hold up the match.
void MatchSession::MakeBotSeat(Seat& seat, const Seat& against, bool tutorial) {
    BotProfile bot = MakeBot(settings_, cards_, random_, against.level, against.elo, against.deck);
    TeamType side = seat.side;
    seat = Seat{};
    seat.human = false;
    seat.tutorialBot = tutorial;
    seat.side = side;
    seat.teamName = bot.TeamName;
    seat.country = bot.Country;
    seat.level = bot.Level;
    seat.elo = bot.Elo;
    seat.deck = std::move(bot.Deck);
    seat.loggedIn = seat.matchStarted = true;
}

// Needs a human seat that nobody has logged in to or left, so a second login for a taken seat is
// refused, as is one after the match has begun. A login alone starts nothing; that takes
// CS_MatchStart.
void MatchSession::OnLogin(PeerId peer, const CSLogin& login, std::vector<TacticCard> deck) {
    Seat* seat = nullptr;
    for (auto& s : seats_) {
        if (s.human && !s.loggedIn && !s.gone && PlayerMatches(s.playerId, login.PlayerID)) seat = &s;
    }
    if (!seat || phase_ != Phase::Gathering) {
        engine::Log::Warning("gameserver: refused CS_Login from peer " + std::to_string(peer) + ": match " +
                             config_.GameSessionId + " has no open seat for the player");
        SCLoginResult refused;
        host_.SendTo(peer, EncodeMessage(refused));
        host_.ClosePeer(peer, "login refused");
        return;
    }
    seat->peer = peer;
    seat->loggedIn = true;
    // Values from the client are bounded before they are kept: the name is cut to 64 bytes, a
    // level of 0 becomes 1 and an ELO of -5 becomes 0.
    seat->teamName = login.TeamName.substr(0, 64);
    seat->country = CountryCode(login.Country);
    seat->level = std::clamp(login.TeamLv, 1, 999);
    seat->elo = std::clamp(login.ELO, 0, 1000000);
    seat->deck = std::move(deck);
    SCLoginResult ok;
    ok.IsSuccess = true;
    host_.SendTo(peer, EncodeMessage(ok));

    // The bot of a bot match is made against the first player who logs in.
    Seat& other = Other(*seat);
    if (!other.human && other.deck.empty()) {
        MakeBotSeat(other, *seat, config_.Type == MatchType::TUTORIAL_BOT);
    }
}

// If one player has started, a bot made to that player's level takes the other seat, even when its
// owner had logged in but never sent CS_MatchStart. If nobody has started, the match ends
// unplayed.
void MatchSession::OnJoinTimeout() {
    if (phase_ != Phase::Gathering) return;
    Seat* started = nullptr;
    for (auto& seat : seats_) {
        if (seat.human && seat.matchStarted && !seat.gone) started = &seat;
    }
    if (!started) {
        // Nobody came: there is no match to play.
        for (auto& seat : seats_) {
            if (seat.Connected()) host_.ClosePeer(seat.peer, "match never started");
            seat.gone = true;
        }
        Finish();
        return;
    }
    for (auto& seat : seats_) {
        if (&seat == started || !seat.human || seat.matchStarted) continue;
        engine::Log::Info("gameserver: match " + config_.GameSessionId +
                          ": a bot takes the seat of a player who did not come");
        if (seat.Connected()) host_.ClosePeer(seat.peer, "too late for the match");
        MakeBotSeat(seat, *started, false);
    }
    TryBeginMatch();
}

// Called after each event that may complete the pair. The match begins once both seats have
// started and hold a deck, and the phase check makes later calls do nothing.
void MatchSession::TryBeginMatch() {
    if (phase_ != Phase::Gathering) return;
    for (const auto& seat : seats_) {
        if (!seat.matchStarted || seat.deck.empty()) return;
    }
    joinTimer_.Cancel();
    BeginMatch(false);
}

// Sets up a first game and a rematch alike. For a rematch the sides must be swapped before the
// call, because the decks are picked by side here.
void MatchSession::BeginMatch(bool rematch) {
    const Seat& home = SeatOn(TeamType::HOME);
    const Seat& away = SeatOn(TeamType::AWAY);
    state_ = std::make_unique<MatchState>(settings_, effects_, home.deck, away.deck, random_);
    // The phase, replayWritten_ and the emptied events_ have to be in place before the first Send
    // below. Recording() depends on them, and the opening messages would otherwise be missing from
    // the replay.
    phase_ = Phase::WaitReady;
    forfeited_ = false;
    rematchAccepted_ = false;
    rematchClosed_ = false;
    replayWritten_ = false;
    events_.clear();
    matchStartMs_ = scheduler_.NowMs();
    idleTimer_.Cancel();
    rematchTimer_.Cancel();

    for (auto& seat : seats_) {
        seat.ready = !seat.human;
        seat.readySent = false;
        seat.played = false;
        seat.exitPending = false;
        seat.rematchAsked = false;
        seat.rematchReady = false;
    }
    for (auto& seat : seats_) {
        const Seat& other = Other(seat);
        SCMatchSucess msg;
        msg.StadiumIndex = std::max(0, stadium_);
        msg.MyTeamName = seat.teamName;
        msg.MyTeamLv = seat.level;
        msg.MyELO = seat.elo;
        msg.OpponentTeamName = other.teamName;
        msg.OpponentTeamLv = other.level;
        msg.OpponentELO = other.elo;
        msg.OpponentCountry = other.country;
        msg.HomeAway = seat.side;
        msg.MyTacticCardDeck = state_->Deck(seat.side);
        msg.OpponentTacticCardDeck = state_->Deck(other.side);
        if (rematch) {
            Send(seat, SCRematchSucess(msg));
        } else {
            Send(seat, msg);
        }
    }
    readyTimer_.Start(scheduler_, settings_.FirstTurnReadyTimeoutMs, [this] { OnReadyTimeout(); });
}

void MatchSession::OnMessage(PeerId peer, const DecodedPayload& message) {
    Seat* seat = SeatOf(peer);
    if (!seat || seat->gone) return;
    const NetMsgType type = message.type;
    std::string error;
    switch (type) {
        case NetMsgType::CS_MatchStart: {
            CSMatchStart start;
            if (!DecodeAs(message, start, &error)) return Refuse(*seat, type, error.c_str());
            if (phase_ != Phase::Gathering || seat->matchStarted)
                return Refuse(*seat, type, "match already started");
            seat->matchStarted = true;
            if (stadium_ < 0) stadium_ = std::clamp(start.StadiumIndex, 0, 4);  // the first player's, echoed
            TryBeginMatch();
            return;
        }
        case NetMsgType::CS_TurnReady:
            // Recorded before it is handled: the last missing ready starts the turn at once, and
            // the turn's own messages must come after it in the replay.
            if (Recording()) Record(*seat, type, EncodeMessage(CSTurnReady{}), false);
            return OnTurnReady(*seat);
        case NetMsgType::CS_Play: {
            CSPlay play;
            if (!DecodeAs(message, play, &error)) return Refuse(*seat, type, error.c_str());
            return OnPlay(*seat, play);
        }
        case NetMsgType::CS_Chat: {
            CSChat chat;
            if (!DecodeAs(message, chat, &error)) return Refuse(*seat, type, error.c_str());
            if (Recording()) Record(*seat, type, EncodeMessage(chat), false);
            return OnChat(*seat, chat.EmoticonIndex);
        }
        case NetMsgType::CS_RematchRequest:
            return AskRematch(*seat);
        case NetMsgType::CS_RematchReady:
            return OnRematchReady(*seat);
        default:
            return Refuse(*seat, type, "not handled by the server");
    }
}

void MatchSession::OnTurnReady(Seat& seat) {
    // Tested before the phase, because the forfeit has already ended the game and the normal check
    // would refuse the message, leaving the player without the news.
    if (seat.exitPending) {
        // The opponent left while this player could not be told.
        seat.exitPending = false;
        Send(seat, SCExitOpponent{});
        return;
    }
    if (phase_ != Phase::WaitReady)
        return Refuse(seat, NetMsgType::CS_TurnReady, "no turn is waiting to start");
    if (seat.ready) return Refuse(seat, NetMsgType::CS_TurnReady, "already ready for this turn");
    seat.ready = true;
    // Unlike ready, this stays set until the next game. Leave reads it to see whether the player
    // has shown the match at least once.
    seat.readySent = true;
    for (const auto& s : seats_) {
        if (!s.ready) return;
    }
    StartTurn();
}

void MatchSession::StartTurn() {
    readyTimer_.Cancel();
    state_->BeginTurn();
    phase_ = Phase::WaitPlays;
    for (auto& seat : seats_) {
        seat.played = false;
        seat.slot = 0;
    }
    // Home first, then away: the replay reader takes a turn's messages in that order.
    for (TeamType side : kSideOrder) {
        Seat& seat = SeatOn(side);
        Send(seat, state_->TurnStartFor(seat.side));
    }
    // When time runs out, a seat that has not played gets slot 0 and the turn resolves. This also
    // covers a bot whose delay is longer than the limit.
    playTimer_.Start(scheduler_, settings_.PlayTimeoutMs, [this] {
        for (TeamType side : kSideOrder) {
            Seat& seat = SeatOn(side);
            if (seat.played) continue;
            engine::Log::Info("gameserver: match " + config_.GameSessionId +
                              ": play time over, basic card played");
            seat.played = true;
            seat.slot = 0;
            // The replay shows the card the server played for the player.
            RecordPlay(seat);
        }
        ResolveTurn();
    });
    for (auto& seat : seats_) {
        if (!seat.human) ScheduleBotPlay(seat);
    }
}

// The card is chosen when the delay ends, not now, and then goes through OnPlay like a person's.
// The first check drops a call that comes after the turn has closed. botTimers_ runs parallel to
// seats_.
void MatchSession::ScheduleBotPlay(Seat& bot) {
    int delay = random_.Range(settings_.BotPlayDelayMinMs, settings_.BotPlayDelayMaxMs + 1);
    auto& timer = botTimers_[&bot == &seats_[0] ? 0 : 1];
    timer.Start(scheduler_, delay, [this, &bot] {
        if (phase_ != Phase::WaitPlays || bot.played) return;
        int slot = ChooseBotSlot(*state_, bot.side, random_, bot.tutorialBot);
        CSPlay play;
        play.UseTacticCard = state_->Hand(bot.side)[slot];
        OnPlay(bot, play);
    });
}

// A play counts once per turn, even with a refused card: the seat is marked as played with the
// slot that SlotForPlayedCard returned, so the player cannot try another. The second play of the
// turn resolves it.
void MatchSession::OnPlay(Seat& seat, const CSPlay& play) {
    if (seat.exitPending) {
        seat.exitPending = false;
        Send(seat, SCExitOpponent{});
        return;
    }
    if (phase_ != Phase::WaitPlays) return Refuse(seat, NetMsgType::CS_Play, "no turn is open");
    if (seat.played) return Refuse(seat, NetMsgType::CS_Play, "already played this turn");
    bool refused = false;
    seat.slot = state_->SlotForPlayedCard(seat.side, play.UseTacticCard, &refused);
    seat.played = true;
    if (refused) {
        Refuse(seat, NetMsgType::CS_Play, "card not in the dealt hand or not available; basic card counted");
        // The replay gets the card that counted, not the one the player asked for.
        RecordPlay(seat);
    } else if (Recording()) {
        Record(seat, NetMsgType::CS_Play, EncodeMessage(play), false);
    }
    if (seats_[0].played && seats_[1].played) ResolveTurn();
}

void MatchSession::RecordPlay(const Seat& seat) {
    if (!Recording()) return;
    const auto& hand = state_->Hand(seat.side);
    CSPlay play;
    if (seat.slot >= 0 && seat.slot < static_cast<int>(hand.size())) play.UseTacticCard = hand[seat.slot];
    Record(seat, NetMsgType::CS_Play, EncodeMessage(play), false);
}

// Reached from the second play or from the play timer. The turn's remaining timers are cancelled
// first, so that none of them acts on the next turn.
void MatchSession::ResolveTurn() {
    playTimer_.Cancel();
    for (auto& t : botTimers_) t.Cancel();
    const Seat& home = SeatOn(TeamType::HOME);
    const Seat& away = SeatOn(TeamType::AWAY);
    state_->Resolve(home.slot, away.slot);
    // Sent before EnterGameOver, which writes the replay and ends the recording; otherwise the
    // last result would be missing from it.
    for (TeamType side : kSideOrder) Send(SeatOn(side), state_->LastResult(side));
    if (state_->IsOver()) {
        EnterGameOver();
        return;
    }
    phase_ = Phase::WaitReady;
    for (auto& seat : seats_) seat.ready = !seat.human;
    readyTimer_.Start(scheduler_, settings_.TurnReadyTimeoutMs, [this] { OnReadyTimeout(); });

    // Now and then a bot shows an emoticon.
    for (auto& seat : seats_) {
        if (seat.human || seat.tutorialBot) continue;
        // With a setting of 10, draws of 0 to 9 show an emoticon; a setting of 0 turns them off.
        if (random_.Range(0, 100) >= settings_.BotEmoticonPercent) continue;
        int index = random_.Range(0, kEmoticonCount);
        Seat& to = Other(seat);
        botChatTimer_.Start(scheduler_, random_.Range(300, 1500), [this, index, &to] {
            if (!to.Connected()) return;
            SCChat chat;
            chat.EmoticonIndex = index;
            Send(to, chat);
        });
    }
}

// Only the first unready player found is put out. Leave then forfeits the game and ends the phase,
// so the loop stops there and a second unready player does not forfeit too. The connection is
// closed before Leave, which clears the peer id.
void MatchSession::OnReadyTimeout() {
    if (phase_ != Phase::WaitReady) return;
    for (auto& seat : seats_) {
        if (seat.human && !seat.ready && !seat.gone) {
            if (seat.Connected()) host_.ClosePeer(seat.peer, "no turn ready in time");
            Leave(seat, "no turn ready in time");
            return;
        }
    }
}

// Both the normal end and the forfeit come through here. The players stay connected for a rematch
// until the idle timer closes them and finishes the match; BeginMatch cancels that timer.
void MatchSession::EnterGameOver() {
    phase_ = Phase::GameOver;
    readyTimer_.Cancel();
    playTimer_.Cancel();
    for (auto& t : botTimers_) t.Cancel();
    WriteReplay();
    idleTimer_.Start(scheduler_, settings_.IdleAfterGameMs, [this] {
        for (auto& seat : seats_) {
            if (seat.Connected()) host_.ClosePeer(seat.peer, "idle after the game end");
            seat.gone = true;
        }
        Finish();
    });
}

// Open in every phase after Gathering, also when the game is over. Index 23 passes and 24 is
// refused. With no connected opponent the emoticon is dropped without an answer.
void MatchSession::OnChat(Seat& seat, int index) {
    if (phase_ == Phase::Gathering) return Refuse(seat, NetMsgType::CS_Chat, "match not started");
    if (index < 0 || index >= kEmoticonCount)
        return Refuse(seat, NetMsgType::CS_Chat, "emoticon index out of 0..23");
    Seat& other = Other(seat);
    if (!other.Connected()) return;
    SCChat chat;
    chat.EmoticonIndex = index;
    Send(other, chat);
}

// Serves as question and answer: the first call marks the seat and passes the request on, and a
// call for the other seat while that mark stands accepts it. Acceptance restarts the timer, so
// getting ready has its full time.
void MatchSession::AskRematch(Seat& seat) {
    if (phase_ != Phase::GameOver)
        return Refuse(seat, NetMsgType::CS_RematchRequest, "the game has not ended");
    if (seat.rematchAsked) return Refuse(seat, NetMsgType::CS_RematchRequest, "rematch already asked");
    Seat& other = Other(seat);
    bool otherThere = !other.human || other.Connected();
    // rematchCount_ holds the rematches already begun: with MaxRematches at 2, requests at counts
    // 0 and 1 pass and one at 2 fails.
    if (forfeited_ || rematchClosed_ || !otherThere || rematchCount_ >= settings_.MaxRematches) {
        if (seat.human) Send(seat, SCRematchFail{});
        return;
    }
    seat.rematchAsked = true;
    if (other.rematchAsked) {
        rematchAccepted_ = true;
        for (auto& s : seats_) {
            if (s.human) Send(s, SCRematchAccept{});
            s.rematchReady = !s.human;
        }
        rematchTimer_.Start(scheduler_, settings_.RematchTimeoutMs, [this] { OnRematchTimeout(); });
        return;
    }
    if (other.human) {
        Send(other, SCRematchRequest{});
    } else {
        // A bot accepts after a moment.
        int delay = random_.Range(settings_.BotRematchDelayMinMs, settings_.BotRematchDelayMaxMs + 1);
        botTimers_[&other == &seats_[0] ? 0 : 1].Start(scheduler_, delay, [this, &other] {
            if (phase_ == Phase::GameOver && !rematchClosed_) AskRematch(other);
        });
    }
    rematchTimer_.Start(scheduler_, settings_.RematchTimeoutMs, [this] { OnRematchTimeout(); });
}

void MatchSession::OnRematchReady(Seat& seat) {
    if (phase_ != Phase::GameOver || !rematchAccepted_) {
        return Refuse(seat, NetMsgType::CS_RematchReady, "no accepted rematch");
    }
    if (seat.rematchReady) return Refuse(seat, NetMsgType::CS_RematchReady, "already ready");
    seat.rematchReady = true;
    for (const auto& s : seats_) {
        if (!s.rematchReady) return;
    }
    // Counted only here, so an accepted rematch that never begins uses up nothing.
    ++rematchCount_;
    for (auto& s : seats_) s.side = Opposite(s.side);
    BeginMatch(true);
}

void MatchSession::OnRematchTimeout() {
    if (phase_ != Phase::GameOver) return;
    // Settles the question for this game: later requests get SCRematchFail, and a late
    // CS_RematchReady finds no accepted rematch.
    rematchClosed_ = true;
    rematchAccepted_ = false;
    for (auto& seat : seats_) {
        if (seat.Connected() && (seat.rematchAsked || Other(seat).rematchAsked)) Send(seat, SCRematchFail{});
        seat.rematchAsked = false;
    }
}

void MatchSession::OnPeerGone(PeerId peer) {
    Seat* seat = SeatOf(peer);
    if (!seat) return;
    Leave(*seat, "connection closed");
}

// What a departure means depends on the phase: before the match a bot may take the seat, during it
// the leaver forfeits, and afterwards only the rematch is closed. The gone mark makes a second
// call for the same seat do nothing.
void MatchSession::Leave(Seat& seat, const std::string& reason) {
    if (seat.gone) return;
    seat.gone = true;
    seat.peer = 0;
    engine::Log::Info("gameserver: match " + config_.GameSessionId + ": a player left (" + reason + ")");
    Seat& other = Other(seat);
    switch (phase_) {
        case Phase::Gathering:
            // The match has not begun: the one who stayed plays a bot instead.
            if (other.human && !other.gone && other.loggedIn) {
                MakeBotSeat(seat, other, false);
                TryBeginMatch();
            }
            break;
        case Phase::WaitReady:
        case Phase::WaitPlays:
            state_->Forfeit(seat.side);
            forfeited_ = true;
            if (other.Connected()) {
                // Told once the player has shown the match; earlier it would land outside it.
                if (other.readySent) {
                    Send(other, SCExitOpponent{});
                } else {
                    other.exitPending = true;
                }
            }
            EnterGameOver();
            break;
        case Phase::GameOver:
            if (other.Connected()) Send(other, SCRematchFail{});
            rematchClosed_ = true;
            break;
    }
    // Done once nobody is connected and nobody can still come.
    bool anyone = false;
    // While gathering, a human seat that still awaits its login keeps the match alive until the
    // join timer. In the other phases only connected seats do.
    for (const auto& s : seats_) {
        anyone = anyone || s.Connected() || (phase_ == Phase::Gathering && s.human && !s.loggedIn && !s.gone);
    }
    if (!anyone) Finish();
}

// Runs once. The timers' callbacks point at this match, so they are cancelled before the host
// hears that it may drop it.
void MatchSession::Finish() {
    if (finished_) return;
    finished_ = true;
    joinTimer_.Cancel();
    readyTimer_.Cancel();
    playTimer_.Cancel();
    rematchTimer_.Cancel();
    idleTimer_.Cancel();
    botChatTimer_.Cancel();
    for (auto& t : botTimers_) t.Cancel();
    host_.OnMatchFinished(*this);
}

// Runs once per game and needs a state, so a match that never began writes nothing. It has to come
// before a rematch swaps the sides, because names, levels and countries are looked up by side.
void MatchSession::WriteReplay() {
    if (replayWritten_ || !state_) return;
    const Seat& home = SeatOn(TeamType::HOME);
    const Seat& away = SeatOn(TeamType::AWAY);
    ReplayDeckData decks;
    decks.HomeTacticCardDeck = state_->Deck(TeamType::HOME);
    decks.AwayTacticCardDeck = state_->Deck(TeamType::AWAY);
    decks.HomeTeamLv = home.level;
    decks.AwayTeamLv = away.level;
    ReplayTotalData data;
    data.replayData = engine::json::Write(events_);
    data.deckData = engine::json::Write(decks);
    data.homeTeamName = home.teamName;
    data.awayTeamName = away.teamName;
    data.homeCountry = home.country.value_or("");
    data.awayCountry = away.country.value_or("");
    replayWritten_ = true;
    events_.clear();
    host_.WriteReplay(std::move(data));
}

}  // namespace gameserver
