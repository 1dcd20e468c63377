#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "server/gameserver/CardTable.h"
#include "server/gameserver/ServerCore.h"
#include "server/loadgen/ProtocolPlayer.h"

namespace gameserver::testing {

// A connection that keeps what the server sent until the test hands it on.
struct FakePeer : Peer {
    std::deque<std::string> inbox;
    std::vector<std::string> all;
    bool closed = false;
    void Send(const std::string& payload) override {
        if (closed) return;
        inbox.push_back(payload);
        all.push_back(payload);
    }
    void Close() override { closed = true; }
};

// The deck of the built-in start deck and the fixed cards at one level.
std::vector<match::net::TacticCard> TestDeck(int level = 5);

// One shard's core on a manual clock, with protocol-level players attached to fake connections.
class Harness {
public:
    explicit Harness(ServerSettings settings);
    ~Harness();

    struct Client {
        PeerId id = 0;
        std::shared_ptr<FakePeer> peer;
        std::unique_ptr<loadgen::ProtocolPlayer> player;
        bool connected = true;
    };

    // Creates a match and issues one session id per human, in order.
    std::vector<std::string> CreateMatch(MatchType type, const std::vector<std::string>& players,
                                         std::uint32_t seed, std::string gameSessionId = "");
    // A player that logs in with `psess` at once.
    Client& Join(const std::string& psess, const std::string& playerId,
                 loadgen::ProtocolPlayer::Policy policy = loadgen::ProtocolPlayer::Policy::FirstEffect,
                 int rematches = 0, std::uint32_t seed = 1);
    // A connection driven by the test itself.
    Client& Raw();
    void SendRaw(Client& client, const std::string& payload) { core->OnPayload(client.id, payload); }
    void Disconnect(Client& client);

    // Hands queued payloads to the players (their answers reach the core at once) and steps the clock to
    // the next due call when nothing is queued, until every player is done or `limitMs` of clock passes.
    void Run(std::int64_t limitMs = 3'600'000);
    // Delivers what is queued without moving the clock.
    void Deliver();

    // The replay documents the finished matches left, in the order they were finished.
    std::vector<ReplayTotalData> Replays() const;

    ServerSettings settings;
    std::string dataDir;  // a scratch folder of this harness, removed with it
    std::unique_ptr<ReplayWriter> replayWriter;
    LocalSessionAuthority authority;
    ManualScheduler scheduler;
    std::unique_ptr<ServerCore> core;
    std::vector<std::unique_ptr<Client>> clients;
};

// The payloads of one type in what a fake connection received.
std::vector<std::string> OfType(const std::vector<std::string>& payloads, match::net::NetMsgType type);
int CountOfType(const std::vector<std::string>& payloads, match::net::NetMsgType type);

}  // namespace gameserver::testing
