/*
 * Plays one client's side of the match protocol without touching the network: payloads come in
 * through OnPayload, and answers leave through the sender given to the constructor. The exchange
 * starts with the login in OnConnected and goes on by reaction: match start, turn ready, then a
 * play for each turn start and a new turn ready after each result, until the game ends and a
 * rematch or the end follows. Flags for the match, the open turn and the game end catch messages
 * that arrive out of order, and InvariantChecker examines the contents of turns and results. There
 * is no locking, so calls for one player must not overlap.
 */
#include "server/loadgen/ProtocolPlayer.h"

#include <algorithm>

namespace loadgen {

using namespace match::net;

// Thinking times have a generator of their own, so switching them on does not change which cards
// the same seed picks. The seeds come from options_ because the parameter has been moved from.
ProtocolPlayer::ProtocolPlayer(Options options, Sender send, Clock clock)
    : options_(std::move(options)),
      send_(std::move(send)),
      clock_(std::move(clock)),
      random_(options_.Seed),
      thinkRandom_(options_.Seed ^ 0x9E3779B9u) {
    rematchesLeft_ = options_.Rematches;
}

template <class T>
void ProtocolPlayer::Send(const T& msg) {
    ++messagesOut_;
    send_(EncodeMessage(msg));
}

// Runs the step at once when no thinking time is set or no scheduler was given. The + 1 makes the
// longest time reachable: 500 to 1500 ms is drawn as Range(500, 1501).
void ProtocolPlayer::Think(std::function<void()> step) {
    if (options_.ThinkMaxMs <= 0 || !later_) return step();
    int ms = thinkRandom_.Range(options_.ThinkMinMs, std::max(options_.ThinkMinMs, options_.ThinkMaxMs) + 1);
    later_(ms, [this, step = std::move(step)] {
        // The opponent may leave or the connection may close during the wait, and nothing should
        // be sent after that.
        if (!done_) step();
    });
}

void ProtocolPlayer::Error(const std::string& what) {
    errors_.push_back(what);
}

std::vector<std::string> ProtocolPlayer::Errors() const {
    std::vector<std::string> all = errors_;
    for (const auto& e : checker_.Errors()) all.push_back(e);
    return all;
}

void ProtocolPlayer::OnConnected() {
    CSLogin login;
    login.PlayerSessionID = options_.PlayerSessionId;
    login.PlayerID = options_.PlayerId;
    login.TeamName = options_.TeamName;
    login.Country = options_.Country;
    login.TeamLv = options_.Level;
    login.ELO = options_.Elo;
    login.ContinueWinCount = 1;
    login.ContinueLoseCount = 1;
    login.TacticCardDeck = options_.Deck;
    Send(login);
}

void ProtocolPlayer::OnDisconnected() {
    // A close after a regular end is expected; only one that cuts a game short is an error.
    if (!done_) Error("connection closed before the game end");
    done_ = true;
}

// Returns an index into the drawn cards. Slot 0 is the fallback of every policy and is returned
// even for an empty hand, so the caller checks the size.
int ProtocolPlayer::ChooseSlot(const SCTurnStart& start) {
    const auto& hand = start.MyDrawCards;
    switch (options_.Play) {
        case Policy::BasicOnly:
            return 0;
        case Policy::FirstEffect:
            for (int i = 1; i < static_cast<int>(hand.size()); ++i) {
                if (hand[i].IsAvailable) return i;
            }
            return 0;
        case Policy::Random: {
            std::vector<int> ok;
            for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
                if (hand[i].IsAvailable) ok.push_back(i);
            }
            // With slots 0, 2 and 3 available, ok holds {0, 2, 3} and Range(0, 3) picks one of its
            // three positions.
            return ok.empty() ? 0 : ok[random_.Range(0, static_cast<int>(ok.size()))];
        }
    }
    return 0;
}

// Errors are recorded and the message dropped, but apart from a refused login they do not end the
// player, so one bad message does not hide later ones.
void ProtocolPlayer::OnPayload(std::string_view payload) {
    DecodedPayload decoded;
    std::string error;
    // Every payload is read whole once: the records below by their own read, the others here.
    if (PeekMsgType(payload, decoded.type)) {
        decoded.text = payload;
        switch (decoded.type) {
            case NetMsgType::SC_LoginResult:
            case NetMsgType::SC_MatchSuccess:
            case NetMsgType::SC_RematchSuccess:
            case NetMsgType::SC_TurnStart:
            case NetMsgType::SC_PlayResult:
            case NetMsgType::SC_Chat:
                break;
            default: {
                // Nothing from base is used; decoding it only proves that a message without a case
                // of its own above can be read.
                NetMsgBase base;
                if (!DecodeAs(decoded, base, &error)) return Error("undecodable message: " + error);
            }
        }
    } else if (!DecodeHeader(payload, decoded, &error)) {
        return Error("undecodable message: " + error);
    }
    // Answered ahead of the transcript and the match states, as a ping may come at any time. It
    // bypasses Send, so the outgoing count is raised by hand.
    if (decoded.type == NetMsgType::SC_Ping) {
        ++messagesIn_;
        ++messagesOut_;
        send_(PingPayload(NetMsgType::CS_Ping));
        return;
    }
    ++messagesIn_;
    if (options_.KeepTranscript) transcript_.emplace_back(payload);
    switch (decoded.type) {
        case NetMsgType::SC_LoginResult: {
            SCLoginResult r;
            if (!DecodeAs(decoded, r, &error)) return Error(error);
            if (!r.IsSuccess) {
                done_ = true;
                return Error("login refused");
            }
            loggedIn_ = true;
            Send(CSMatchStart{});
            return;
        }
        case NetMsgType::SC_MatchSuccess:
        case NetMsgType::SC_RematchSuccess: {
            SCMatchSucess m;
            if (!DecodeAs(decoded, m, &error)) return Error(error);
            // Noted without returning, so the match still goes on.
            if (m.MyTacticCardDeck.size() != 12 || m.OpponentTacticCardDeck.size() != 12) Error("deck sizes");
            side_ = m.HomeAway;
            // A rematch comes through here too, so everything belonging to the previous game is
            // cleared before the first turn ready.
            checker_.Reset(side_);
            last_ = SCPlayResult{};
            inMatch_ = true;
            gameOver_ = false;
            turnOpen_ = false;
            Send(CSTurnReady{});
            return;
        }
        case NetMsgType::SC_TurnStart: {
            SCTurnStart start;
            if (!DecodeAs(decoded, start, &error)) return Error(error);
            if (!inMatch_ || gameOver_) return Error("turn start outside a match");
            if (turnOpen_) return Error("turn start without a turn ready");
            checker_.CheckTurnStart(start);
            // Stays set until the play result, so a second turn start or a result without a turn
            // is noticed.
            turnOpen_ = true;
            ++turns_;
            // With ChatEvery = 7, turns 7, 14 and 21 send one; 0 turns it off. The count runs on
            // through rematches.
            if (options_.ChatEvery > 0 && turns_ % options_.ChatEvery == 0) {
                CSChat chat;
                // Stays within 0 to 23, the range the SC_Chat case accepts: turn 28 sends 4.
                chat.EmoticonIndex = turns_ % 24;
                Send(chat);
            }
            CSPlay play;
            int slot = ChooseSlot(start);
            if (slot < static_cast<int>(start.MyDrawCards.size()))
                play.UseTacticCard = start.MyDrawCards[slot];
            // Read after the chat and the choice of card, so the latency covers only the play and
            // the wait for its result.
            playSentUs_ = clock_();
            Send(play);
            return;
        }
        case NetMsgType::SC_PlayResult: {
            SCPlayResult r;
            if (!DecodeAs(decoded, r, &error)) return Error(error);
            if (!turnOpen_) return Error("play result without a turn");
            // One reading serves both lists, which must grow together because LoadRunner pairs
            // them by index.
            const std::int64_t now = clock_();
            latencies_.push_back(now - playSentUs_);
            latencyEnds_.push_back(now);
            turnOpen_ = false;
            checker_.CheckPlayResult(r);
            last_ = r;
            if (r.IsGameEnd) {
                gameOver_ = true;
                ++gamesFinished_;
                // With a rematch left the player is not done, so the connection stays open for the
                // server's answer.
                if (rematchesLeft_ > 0) {
                    --rematchesLeft_;
                    Send(CSRematchRequest{});
                } else {
                    done_ = true;
                }
                return;
            }
            Think([this] { Send(CSTurnReady{}); });
            return;
        }
        // The opponent left in mid-game, which ends this player without an error of its own; the
        // unfinished game is not counted.
        case NetMsgType::SC_ExitOpponent:
            if (gameOver_) Error("exit notice after the game end");
            gameOver_ = true;
            done_ = true;
            return;
        case NetMsgType::SC_Chat: {
            SCChat chat;
            if (!DecodeAs(decoded, chat, &error)) return Error(error);
            if (chat.EmoticonIndex < 0 || chat.EmoticonIndex > 23) Error("emoticon out of range");
            return;
        }
        case NetMsgType::SC_RematchRequest:
            return;
        // The ready goes out only once the rematch is accepted; the opponent's request alone needs
        // no answer here.
        case NetMsgType::SC_RematchAccept:
            Send(CSRematchReady{});
            return;
        case NetMsgType::SC_RematchFail:
            done_ = true;
            return;
        default:
            return Error(std::string("unexpected ") + NetMsgTypeName(decoded.type));
    }
}

}  // namespace loadgen
