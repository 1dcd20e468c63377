#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/gameserver/CardTable.h"
#include "server/gameserver/EffectTable.h"
#include "server/gameserver/ReplayWriter.h"
#include "server/gameserver/ServerCore.h"
#include "server/gameserver/ServerSettings.h"
#include "server/gameserver/SessionAuthority.h"

namespace gameserver {

// The game server on sockets: one io_context per shard, each with its own thread and its own
// ServerCore, so one match never waits for another shard. Accepted connections are spread over the
// shards; a login moves its connection to the shard of its match, where every message of that match
// is then handled without locks.
class GameServer {
public:
    GameServer(ServerSettings settings, const CardTable& cards, const EffectTable& effects,
               SessionAuthority& authority);
    ~GameServer();

    // Binds Host:Port (0: a free port) and starts the shards. False with a reason.
    bool Start(std::string* error);
    void Stop();
    int Port() const { return port_; }
    int ShardCount() const { return static_cast<int>(shards_.size()); }

    struct PlayerSession {
        std::string PlayerId;
        std::string PlayerSessionId;
    };
    // Creates a game session on the next shard. With `sessions` empty the server issues the player
    // sessions itself (through the authority); otherwise they come from the matchmaker and are bound
    // by the caller. Thread-safe.
    std::vector<PlayerSession> CreateSession(const std::string& gameSessionId, MatchType type,
                                             const std::vector<std::string>& humanPlayerIds,
                                             int* shardOut = nullptr);
    // The shard that the next session goes to (to bind issued sessions before the match exists).
    int NextShard();

    // Counters (approximate while running).
    std::size_t MatchCount();
    std::size_t PeerCount();

    struct Shard;

private:
    void Accept();
    // Gives the memory of ended matches back to the system now and then (the allocator keeps it).
    void TrimLoop();

    ServerSettings settings_;
    const CardTable& cards_;
    const EffectTable& effects_;
    SessionAuthority& authority_;
    std::unique_ptr<ReplayWriter> replays_;
    std::vector<std::unique_ptr<Shard>> shards_;
    struct Acceptor;
    std::unique_ptr<Acceptor> acceptor_;
    std::atomic<unsigned> nextShard_{0};
    std::atomic<unsigned> nextAccept_{0};
    std::atomic<std::uint32_t> seeds_{1};
    std::atomic<std::uint64_t> matchesCreated_{0};
    std::atomic<std::uint64_t> matchesDropped_{0};
    std::thread trimmer_;
    std::mutex trimMutex_;
    std::condition_variable trimWake_;
    bool trimStop_ = false;
    int port_ = 0;
    bool running_ = false;
};

}  // namespace gameserver
