#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace loadgen {

// A load run: matches through the backend's matchmaking and the game server, each player a
// protocol-level client that checks every message.
struct LoadOptions {
    std::string Backend = "http://127.0.0.1:7750";
    int Matches = 200;       // concurrent matches
    bool Bot = false;        // one player against the server's bot, else two players paired
    double DurationSec = 0;  // 0: play Matches matches once; else keep Matches running this long
    // Else keep them running until this moment of the steady clock (µs since its epoch); the processes
    // of a run split over several share it.
    std::int64_t DeadlineUs = 0;
    double TimeoutSec = 900;  // a run that takes longer fails
    int Threads = 4;          // client io threads
    int Rematches = 0;        // rematches each pair asks for
    int ChatEvery = 7;        // an emoticon every n-th turn
    std::uint32_t Seed = 1;
    int MaxLiveTickets = 8000;  // the backend refuses more searching tickets than it allows
    bool Quiet = false;
    // Players think about 0.5 to 1.5 times this long before each turn ready; 0: they answer at once,
    // and the run measures how fast the server goes.
    int ThinkMs = 0;
    bool KeepLatencies = false;  // hand back every turn latency (runs split over processes merge them)
};

struct LoadReport {
    int MatchesCompleted = 0;
    int PlayersCompleted = 0;
    int PlayersStarted = 0;
    int PeakPlayers = 0;        // players connected and playing at the same time, at most
    std::int64_t Messages = 0;  // in and out, all players
    double Seconds = 0;
    double MessagesPerSecond = 0;
    // Timed runs: the rate while all the matches play, after the ramp-up through matchmaking.
    double SteadyMessagesPerSecond = 0;
    double SteadySeconds = 0;
    double TurnP50Ms = 0;
    double TurnP99Ms = 0;
    int Errors = 0;
    std::vector<std::string> FirstErrors;       // up to 20
    std::vector<std::int64_t> TurnLatenciesUs;  // with KeepLatencies

    std::string Summary() const;
};

LoadReport RunLoad(const LoadOptions& options);

}  // namespace loadgen
