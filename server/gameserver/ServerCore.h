#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/gameserver/CardTable.h"
#include "server/gameserver/EffectTable.h"
#include "server/gameserver/MatchHost.h"
#include "server/gameserver/MatchSession.h"
#include "server/gameserver/ReplayWriter.h"
#include "server/gameserver/Scheduler.h"
#include "server/gameserver/ServerSettings.h"
#include "server/gameserver/SessionAuthority.h"

namespace gameserver {

// One connection as the server core sees it. Send queues one payload; Close ends the connection after
// what is queued has gone out. Neither calls back into the core.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Send(const std::string& payload) = 0;
    virtual void Close() = 0;
};

// One shard's matches and connections, free of sockets: payloads in, payloads out, on one thread.
// Logins, keep-alive pings, silence, refused messages and the routing of messages to matches.
class ServerCore : public MatchHost {
public:
    ServerCore(const ServerSettings& settings, const CardTable& cards, const EffectTable& effects,
               SessionAuthority& authority, Scheduler& scheduler, ReplayWriter* replays, int shard = 0);
    ~ServerCore() override;

    MatchSession& CreateMatch(MatchConfig config);
    MatchSession* FindMatch(const std::string& gameSessionId);
    std::size_t MatchCount() const { return matches_.size(); }
    std::size_t PeerCount() const { return peers_.size(); }

    PeerId AddPeer(std::shared_ptr<Peer> peer);
    // One payload as it came off the frame reader.
    void OnPayload(PeerId peer, std::string_view payload);
    // The transport ended the connection.
    void OnClosed(PeerId peer);

    // MatchHost
    void SendTo(PeerId peer, const std::string& payload) override;
    void ClosePeer(PeerId peer, const std::string& reason) override;
    void OnMatchFinished(MatchSession& match) override;
    std::unique_ptr<ReplayRecording> BeginReplay() override;

    // Called on the shard's thread each time a finished match has been dropped.
    std::function<void()> OnMatchDropped;

private:
    struct PeerState {
        std::shared_ptr<Peer> peer;
        std::string match;                // game session id once logged in
        MatchSession* session = nullptr;  // that match, while it exists
        std::int64_t connectedMs = 0;
        std::int64_t lastHeardMs = 0;
        std::int64_t lastPingMs = 0;  // each peer on its own round from its connection
    };

    void HandleLogin(PeerId id, PeerState& state, const match::net::DecodedPayload& decoded);
    void RefuseLogin(PeerId id, const std::string& reason);
    void FinishLogin(PeerId id, const std::optional<SessionAuthority::Binding>& claimed,
                     const match::net::CSLogin& login, std::vector<TacticCard> deck);
    static const char* const kClaiming;  // in PeerState::match while the session id is being checked
    // Pings and silence are checked ten times a ping interval, so each peer's ping comes on time and
    // the pings of thousands of peers do not all go out (and come back) at one moment.
    int TickMs() const { return std::max(1, settings_.PingIntervalMs / 10); }
    void Tick();

    const ServerSettings& settings_;
    const CardTable& cards_;
    const EffectTable& effects_;
    SessionAuthority& authority_;
    Scheduler& scheduler_;
    ReplayWriter* replays_;
    int shard_;

    PeerId nextPeer_ = 1;
    std::unordered_map<PeerId, PeerState> peers_;  // looked up for every message in and out
    std::unordered_map<std::string, std::unique_ptr<MatchSession>> matches_;  // every message finds its match
    Timer tick_;
    bool closing_ = false;
};

}  // namespace gameserver
