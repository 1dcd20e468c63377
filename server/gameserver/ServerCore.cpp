/*
 * Takes payloads in by peer id, decodes them and hands them to the match the peer is logged in to.
 * A first CS_Login goes from OnPayload to HandleLogin and on to FinishLogin, either at once or
 * through the scheduler when a remote authority answers later. The two tables carry no lock, so
 * work from other threads has to be posted. PeerState::session is a bare pointer into matches_, so
 * it must be cleared before a match is destroyed.
 */
#include "server/gameserver/ServerCore.h"

#include "engine/Log.h"

#include <algorithm>

namespace gameserver {

using namespace match::net;

// Compared by content with PeerState::match, so it must differ from every game session id and from
// the empty string that means not logged in.
const char* const ServerCore::kClaiming = "\x01claiming";

ServerCore::ServerCore(const ServerSettings& settings, const CardTable& cards, const EffectTable& effects,
                       SessionAuthority& authority, Scheduler& scheduler, ReplayWriter* replays, int shard)
    : settings_(settings),
      cards_(cards),
      effects_(effects),
      authority_(authority),
      scheduler_(scheduler),
      replays_(replays),
      shard_(shard) {
    tick_.Start(scheduler_, TickMs(), [this] { Tick(); });
}

// closing_ goes up first: a match that reports its end while it is destroyed then schedules
// nothing on a dying core. The matches are cleared here, in the body, while the tables they may
// call back into still exist.
ServerCore::~ServerCore() {
    closing_ = true;
    tick_.Cancel();
    matches_.clear();
}

MatchSession& ServerCore::CreateMatch(MatchConfig config) {
    // Copied out because config is moved into the match on the next line.
    std::string id = config.GameSessionId;
    auto match =
        std::make_unique<MatchSession>(*this, settings_, cards_, effects_, scheduler_, std::move(config));
    auto& ref = *match;
    // A new id gives a null entry. A reused id gives the old match, which the assignment below
    // destroys, so pointers to it are cleared first. Those peers keep the id, and their next
    // message finds the new match by it.
    auto& entry = matches_[id];
    if (entry) {
        for (auto& [peer, state] : peers_) {
            if (state.session == entry.get()) state.session = nullptr;
        }
    }
    entry = std::move(match);
    // Started only once it is in the table, so a lookup by id during the start finds it.
    ref.Start();
    return ref;
}

MatchSession* ServerCore::FindMatch(const std::string& gameSessionId) {
    auto it = matches_.find(gameSessionId);
    return it == matches_.end() ? nullptr : it->second.get();
}

// Ids count up from 1 and are not reused, so a late callback for a gone peer finds nothing. With a
// 5000 ms interval, peer 1 gets phase 2654435761 % 5000 = 761: added at 10000, its lastPingMs is
// 9239 and its first ping is due from 14239.
PeerId ServerCore::AddPeer(std::shared_ptr<Peer> peer) {
    PeerId id = nextPeer_++;
    std::int64_t now = scheduler_.NowMs();
    // Each peer's pings keep their own phase, spread over the interval by its id: peers that connect
    // together are not pinged together.
    const std::int64_t phase = settings_.PingIntervalMs > 0
                                   ? static_cast<std::int64_t>((id * 2654435761u) % settings_.PingIntervalMs)
                                   : 0;
    peers_[id] = PeerState{std::move(peer), {}, nullptr, now, now, now - phase};
    return id;
}

void ServerCore::OnPayload(PeerId id, std::string_view payload) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    // Counted before decoding, so even a payload that is dropped below shows the peer is alive.
    it->second.lastHeardMs = scheduler_.NowMs();

    DecodedPayload decoded;
    std::string error;
    if (!DecodeHeader(payload, decoded, &error)) {
        engine::Log::Warning("gameserver: dropped a message from peer " + std::to_string(id) +
                             ": not a valid message (" + error + ")");
        return;
    }
    if (!IsClientMsgType(decoded.type)) {
        engine::Log::Warning("gameserver: dropped a message from peer " + std::to_string(id) +
                             ": unknown MsgType " + std::to_string(static_cast<int>(decoded.type)));
        return;
    }
    if (decoded.type == NetMsgType::CS_Ping) return;

    PeerState& state = it->second;
    if (state.match == kClaiming) return;  // nothing counts until the login is decided
    if (state.match.empty()) {
        if (decoded.type != NetMsgType::CS_Login) {
            engine::Log::Warning(std::string("gameserver: refused ") + NetMsgTypeName(decoded.type) +
                                 " from peer " + std::to_string(id) + ": not logged in");
            return;
        }
        // Nothing may use state after this call: a refused login erases the peer.
        HandleLogin(id, state, decoded);
        return;
    }
    if (decoded.type == NetMsgType::CS_Login) {
        engine::Log::Warning("gameserver: refused CS_Login from peer " + std::to_string(id) +
                             ": already logged in");
        return;
    }
    // A null session means the match was dropped or replaced, so the id is looked up again. If
    // that finds nothing, the message is dropped.
    MatchSession* match = state.session ? state.session : FindMatch(state.match);
    if (match) match->OnMessage(id, decoded);
}

void ServerCore::RefuseLogin(PeerId id, const std::string& reason) {
    engine::Log::Warning("gameserver: refused CS_Login from peer " + std::to_string(id) + ": " + reason);
    // Must come before ClosePeer, which takes the peer out of the table. The client learns only
    // that the login failed; the reason stays in the log.
    SendTo(id, EncodeMessage(SCLoginResult{}));
    ClosePeer(id, "login refused");
}

void ServerCore::HandleLogin(PeerId id, PeerState& state, const DecodedPayload& decoded) {
    CSLogin login;
    std::string error;
    if (!DecodeAs(decoded, login, &error)) return RefuseLogin(id, "malformed login (" + error + ")");
    // The deck is rebuilt before the session id is used up, so a refused deck costs nothing else.
    auto deck = RebuildDeck(cards_, login.TacticCardDeck, settings_.DefaultDrawCool, &error);
    if (!deck) return RefuseLogin(id, "deck refused (" + error + ")");
    auto binding = authority_.Peek(login.PlayerSessionID);
    if (!binding || !PlayerMatches(binding->PlayerId, login.PlayerID)) {
        return RefuseLogin(id, "player session not issued for this player, or already used");
    }
    MatchSession* match = FindMatch(binding->GameSessionId);
    // A finished match stays in the table until its deferred removal runs, so being found is not
    // enough.
    if (!match || match->Finished()) return RefuseLogin(id, "game session is not on this server");
    if (!authority_.IsRemote()) {
        // Claim checks again, since another shard may have used the id after the Peek.
        auto claimed = authority_.Claim(login.PlayerSessionID, login.PlayerID);
        return FinishLogin(id, claimed, login, std::move(*deck));
    }
    // The backend answers on its own thread; the login goes on here once it has. Thousands of logins
    // may wait at once: the deck as sent is not kept beside the one rebuilt from it.
    state.match = kClaiming;
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<TacticCard>().swap(login.TacticCardDeck);
    auto shared =
        std::make_shared<std::pair<CSLogin, std::vector<TacticCard>>>(std::move(login), std::move(*deck));
    // The two strings are read from the shared pair, which the callback keeps alive. The peer is
    // captured by id, because its PeerState may be gone when the answer comes.
    authority_.ClaimAsync(shared->first.PlayerSessionID, shared->first.PlayerID,
                          [this, id, shared](std::optional<SessionAuthority::Binding> claimed) {
                              scheduler_.Post([this, id, shared, claimed] {
                                  FinishLogin(id, claimed, shared->first, std::move(shared->second));
                              });
                          });
}

void ServerCore::FinishLogin(PeerId id, const std::optional<SessionAuthority::Binding>& claimed,
                             const CSLogin& login, std::vector<TacticCard> deck) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;  // gone while the session was checked
    it->second.match.clear();
    if (!claimed) return RefuseLogin(id, "player session already used or not valid");
    // Looked up again, since the match may have ended while the claim was under way.
    MatchSession* match = FindMatch(claimed->GameSessionId);
    if (!match || match->Finished()) return RefuseLogin(id, "game session is not on this server");
    it->second.match = claimed->GameSessionId;
    it->second.session = match;
    // Comes last: the match can close this peer through the host, which would leave the iterator
    // invalid.
    match->OnLogin(id, login, std::move(deck));
}

// The peer is erased before its match is told, so anything the match sends it in response goes
// nowhere. After ClosePeer the id is already gone, and the match is not told from here.
void ServerCore::OnClosed(PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    std::string matchId = it->second.match;
    peers_.erase(it);
    if (MatchSession* match = FindMatch(matchId)) match->OnPeerGone(id);
}

void ServerCore::SendTo(PeerId id, const std::string& payload) {
    auto it = peers_.find(id);
    if (it != peers_.end()) it->second.peer->Send(payload);
}

// Does not tell the match; a caller that needs that calls OnPeerGone itself, as Tick does.
void ServerCore::ClosePeer(PeerId id, const std::string& reason) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    engine::Log::Info("gameserver: closing peer " + std::to_string(id) + ": " + reason);
    it->second.peer->Close();
    peers_.erase(it);
}

void ServerCore::OnMatchFinished(MatchSession& match) {
    std::string id = match.Id();
    // Revoked at once, even while closing, so no unused id can still log in to this match.
    authority_.Revoke(id);
    if (closing_) return;
    // Dropped outside the match's own call stack.
    scheduler_.After(0, [this, id] {
        auto it = matches_.find(id);
        // By the time this runs, CreateMatch may have put a running match under the same id, and
        // that one must stay.
        if (it == matches_.end() || !it->second->Finished()) return;
        for (auto& [peer, state] : peers_) {
            if (state.session == it->second.get()) state.session = nullptr;
        }
        matches_.erase(it);
        if (OnMatchDropped) OnMatchDropped();
    });
}

std::unique_ptr<ReplayRecording> ServerCore::BeginReplay() {
    return replays_ && settings_.WriteReplays ? replays_->Begin() : nullptr;
}

// Pings or marks peers in a first pass and closes them in a second, because closing changes peers_
// and OnPeerGone may close further peers.
void ServerCore::Tick() {
    const std::int64_t now = scheduler_.NowMs();
    std::vector<PeerId> silent;
    const std::string ping = PingPayload(NetMsgType::SC_Ping);
    // In the order the peers came, whatever order the table keeps them in.
    std::vector<PeerId> order;
    order.reserve(peers_.size());
    for (const auto& [id, state] : peers_) order.push_back(id);
    std::sort(order.begin(), order.end());
    for (PeerId id : order) {
        PeerState& state = peers_.at(id);
        // Messages do not extend this limit: with 30000 ms, a peer that only pings is closed 30
        // seconds after it connected.
        bool loginLate = state.match.empty() && now - state.connectedMs >= settings_.LoginTimeoutMs;
        if (now - state.lastHeardMs >= settings_.SilenceTimeoutMs || loginLate) {
            silent.push_back(id);
        } else if (now - state.lastPingMs >= settings_.PingIntervalMs) {
            state.peer->Send(ping);
            // Set to now rather than moved on by one interval, so a delayed tick is not followed
            // by a burst of pings.
            state.lastPingMs = now;
        }
    }
    for (PeerId id : silent) {
        auto it = peers_.find(id);
        if (it == peers_.end()) continue;
        // Copied because ClosePeer erases the entry.
        std::string matchId = it->second.match;
        ClosePeer(id, matchId.empty() ? "no login in time" : "silent too long");
        if (MatchSession* match = FindMatch(matchId)) match->OnPeerGone(id);
    }
    tick_.Start(scheduler_, TickMs(), [this] { Tick(); });
}

}  // namespace gameserver
