#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "match/net/NetMessages.h"
#include "server/loadgen/InvariantChecker.h"

namespace loadgen {

// A client at the protocol level, without a screen: logs in, starts the match, plays every turn at once
// and checks each message against what a client relies on. Transport-free: payloads in, payloads out.
class ProtocolPlayer {
public:
    enum class Policy { FirstEffect, BasicOnly, Random };

    struct Options {
        std::string PlayerSessionId;
        std::string PlayerId;
        std::string TeamName = "Loadgen";
        std::string Country = "kr";
        int Level = 5;
        int Elo = 100;
        std::vector<match::net::TacticCard> Deck;
        Policy Play = Policy::FirstEffect;
        int Rematches = 0;  // rematches to ask for after a game end
        std::uint32_t Seed = 1;
        int ChatEvery = 0;           // send an emoticon every n-th turn (0: never)
        bool KeepTranscript = true;  // keep every message received (tests compare them)
        // A player who thinks: each turn ready after a play result waits this long (uniform, in ms)
        // first, the time a client shows the play and its player chooses. The play itself goes out at
        // once, so the turn latency stays the server's. Needs SetLater; without it nothing waits.
        int ThinkMinMs = 0;
        int ThinkMaxMs = 0;
    };

    using Sender = std::function<void(const std::string& payload)>;
    using Clock = std::function<std::int64_t()>;  // microseconds

    // Runs an action after a delay in ms, on the thread that feeds the player.
    using Later = std::function<void(int delayMs, std::function<void()> action)>;

    ProtocolPlayer(Options options, Sender send, Clock clock);
    void SetLater(Later later) { later_ = std::move(later); }

    void OnConnected();
    void OnPayload(std::string_view payload);
    void OnDisconnected();

    // The last game ended and no rematch is under way (or the connection ended).
    bool Done() const { return done_; }
    bool LoggedIn() const { return loggedIn_; }
    int GamesFinished() const { return gamesFinished_; }
    int MessagesIn() const { return messagesIn_; }
    int MessagesOut() const { return messagesOut_; }
    std::vector<std::string> Errors() const;
    const std::vector<std::int64_t>& TurnLatenciesUs() const { return latencies_; }
    // When each of those turns ended, on the player's clock.
    const std::vector<std::int64_t>& TurnEndsUs() const { return latencyEnds_; }
    // Every message received, in order, with its id (pings excluded).
    const std::vector<std::string>& Transcript() const { return transcript_; }
    const match::net::SCPlayResult& LastResult() const { return last_; }
    match::net::TeamType Side() const { return side_; }

private:
    template <class T>
    void Send(const T& msg);
    void Error(const std::string& what);
    // Runs `step` at once, or after the player's think time.
    void Think(std::function<void()> step);
    int ChooseSlot(const match::net::SCTurnStart& start);

    Options options_;
    Sender send_;
    Clock clock_;
    Later later_;
    engine::RandomGenerator random_;
    engine::RandomGenerator thinkRandom_;  // apart, so thinking leaves the card choices as they were
    InvariantChecker checker_;
    match::net::TeamType side_ = match::net::TeamType::HOME;
    match::net::SCPlayResult last_;
    bool loggedIn_ = false;
    bool inMatch_ = false;
    bool turnOpen_ = false;
    bool gameOver_ = false;
    bool done_ = false;
    int rematchesLeft_ = 0;
    int gamesFinished_ = 0;
    int turns_ = 0;
    int messagesIn_ = 0;
    int messagesOut_ = 0;
    std::int64_t playSentUs_ = 0;
    std::vector<std::int64_t> latencies_;
    std::vector<std::int64_t> latencyEnds_;
    std::vector<std::string> errors_;
    std::vector<std::string> transcript_;
};

}  // namespace loadgen
