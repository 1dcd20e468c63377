/*
 * Tracks game servers and carries each match from placement to player login, using three maps
 * under one mutex. PlaceSession queues a placement on a live server and creates a Pending session
 * for each player; Poll hands the queue to that server; Answer turns the sessions Reserved or
 * removes them; Validate turns a Reserved one Active. Waiting polls sleep on one condition
 * variable shared by all servers. Calls into the ticket store are made with the mutex released.
 * Nothing here starts a timer, so Expire has to be called from outside, again and again.
 */
#include "server/backend/GameServerRegistry.h"

#include "engine/Guid.h"
#include "engine/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <set>

namespace backend {

GameServerRegistry::GameServerRegistry(TicketStore& store, Options options, Now now)
    : store_(store), options_(options), now_(now ? std::move(now) : Now([] { return SteadyClock::now(); })) {}

GameServerRegistry::~GameServerRegistry() {
    Shutdown();
}

bool GameServerRegistry::IsLive(const Server& s, SteadyClock::time_point now) const {
    // A server waiting in Poll is live however old its lastSeen is: with the defaults a poll may
    // last 25 s, longer than the 15 s lease. Without a poll, exactly 15 s of silence is already
    // too long.
    return s.activePolls > 0 || now - s.lastSeen < options_.lease;
}

std::optional<std::string> GameServerRegistry::Register(const std::string& ipAddress, int port) {
    auto now = now_();
    std::lock_guard lock(mutex_);
    // A server that registers again at the same address replaces its old entry.
    for (auto it = servers_.begin(); it != servers_.end();) {
        if (it->second.ipAddress == ipAddress && it->second.port == port)
            it = servers_.erase(it);
        else
            ++it;
    }
    // Counted after the old entry is gone, so a server can register again even when the registry
    // is full.
    if (servers_.size() >= options_.maxServers) return std::nullopt;
    Server s;
    s.id = "gameserver-" + engine::Guid::NewGuid();
    s.ipAddress = ipAddress;
    s.port = port;
    s.lastSeen = now;
    std::string id = s.id;
    servers_.emplace(id, std::move(s));
    return id;
}

bool GameServerRegistry::Unregister(const std::string& serverId) {
    std::lock_guard lock(mutex_);
    bool erased = servers_.erase(serverId) > 0;
    // Wakes a poll of this server, which then finds its entry gone and returns.
    wake_.notify_all();
    return erased;
}

std::optional<std::vector<Placement>> GameServerRegistry::Poll(const std::string& serverId,
                                                               SteadyClock::duration wait) {
    std::unique_lock lock(mutex_);
    auto it = servers_.find(serverId);
    if (it == servers_.end()) return std::nullopt;
    it->second.lastSeen = now_();
    // A count and not a flag, as two polls for one server may overlap.
    ++it->second.activePolls;
    wait = std::clamp(wait, SteadyClock::duration::zero(), options_.maxPollWait);
    // The wait is real time even when the store's clock is stepped by a test.
    wake_.wait_for(lock, wait, [&] {
        auto found = servers_.find(serverId);
        return shutdown_ || found == servers_.end() || !found->second.pending.empty();
    });
    std::vector<Placement> out;
    auto found = servers_.find(serverId);
    // The server went away during the wait: this poll gets an empty list, and the next one gets
    // nullopt.
    if (found == servers_.end()) return out;
    --found->second.activePolls;
    found->second.lastSeen = now_();
    for (auto& p : found->second.pending) out.push_back(std::move(p));
    found->second.pending.clear();
    return out;
}

GameServerRegistry::AnswerResult GameServerRegistry::Answer(const std::string& serverId,
                                                            const std::string& placementId, bool accepted,
                                                            const std::string& message) {
    GameSessionConnectionInfo info;
    std::vector<std::string> sessionIds;
    std::string gameSessionId;
    {
        std::lock_guard lock(mutex_);
        auto p = placements_.find(placementId);
        if (p == placements_.end()) return AnswerResult::UnknownPlacement;
        if (p->second.serverId != serverId) return AnswerResult::NotYours;
        auto server = servers_.find(serverId);
        if (server == servers_.end()) return AnswerResult::UnknownPlacement;
        info.IpAddress = server->second.ipAddress;
        info.Port = server->second.port;
        info.GameSessionArn =
            "arn:local:gamelift:local::gamesession/" + serverId + "/" + p->second.gameSessionId;
        gameSessionId = p->second.gameSessionId;
        // Moved out so that the ids outlive the erased placement; the expired path below still
        // needs them.
        sessionIds = std::move(p->second.sessionIds);
        for (const auto& sid : sessionIds) {
            auto it = sessions_.find(sid);
            if (it == sessions_.end() || it->second.placementId != placementId) continue;
            if (accepted) {
                // Reserved before the store completes the tickets, so a player who gets the
                // address at once can already pass Validate.
                it->second.state = Session::State::Reserved;
                info.MatchedPlayerSessions.push_back(
                    {it->second.info.PlayerId, it->second.info.PlayerSessionId});
            } else {
                sessions_.erase(it);
            }
        }
        placements_.erase(p);
    }
    // The store is called without this registry's lock (the store calls into it under its own).
    if (accepted) {
        if (store_.CompletePlacement(placementId, info)) {
            // The backend's own record of every match it placed, for whoever audits a long run.
            std::string players;
            for (const auto& player : info.MatchedPlayerSessions)
                players += (players.empty() ? "" : ", ") + player.PlayerId;
            engine::Log::Info("matchmaking: game session " + gameSessionId + " placed for " + players);
            return AnswerResult::Done;
        }
        // The tickets had ended first, so the reserved sessions are taken back. They are looked up
        // again because Expire may have run while the mutex was free.
        std::lock_guard lock(mutex_);
        for (const auto& sid : sessionIds) {
            auto it = sessions_.find(sid);
            if (it != sessions_.end() && it->second.placementId == placementId) sessions_.erase(it);
        }
        return AnswerResult::Expired;
    }
    std::string text =
        message.empty() ? std::string("The game server refused the session") : message.substr(0, 256);
    store_.FailPlacement(placementId, "GAME_SERVER_REFUSED", text);
    return AnswerResult::Done;
}

GameServerRegistry::ValidateResult GameServerRegistry::Validate(const std::string& serverId,
                                                                const std::string& playerSessionId,
                                                                const std::string& gameSessionId,
                                                                PlayerSessionInfo* info) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(playerSessionId);
    // Pending reads as Unknown: no login counts before the server has accepted the placement.
    if (it == sessions_.end() || it->second.state == Session::State::Pending) return ValidateResult::Unknown;
    Session& s = it->second;
    // An empty gameSessionId skips that comparison. Ownership is checked before use, so another
    // server gets NotYours even for a used session.
    if (s.serverId != serverId || (!gameSessionId.empty() && gameSessionId != s.info.GameSessionId))
        return ValidateResult::NotYours;
    if (s.state == Session::State::Active) return ValidateResult::AlreadyUsed;
    // The state is tested and changed under one lock, so of two logins with the same id one gets
    // Valid and the other AlreadyUsed.
    s.state = Session::State::Active;
    if (info) *info = s.info;
    return ValidateResult::Valid;
}

void GameServerRegistry::Expire() {
    auto now = now_();
    std::vector<std::string> orphaned;
    std::set<std::string> orphanSessions;
    {
        std::lock_guard lock(mutex_);
        for (auto it = servers_.begin(); it != servers_.end();) {
            if (IsLive(it->second, now)) {
                ++it;
                continue;
            }
            // Answered placements have already left this map, so sessions that a lost server had
            // accepted are not orphaned here; they go by age below.
            for (auto p = placements_.begin(); p != placements_.end();) {
                if (p->second.serverId == it->first) {
                    orphaned.push_back(p->first);
                    orphanSessions.insert(p->second.sessionIds.begin(), p->second.sessionIds.end());
                    p = placements_.erase(p);
                } else {
                    ++p;
                }
            }
            it = servers_.erase(it);
        }
        // A placement nobody answered: its tickets failed long ago in the store.
        for (auto p = placements_.begin(); p != placements_.end();) {
            if (now - p->second.created >= options_.sessionLifetime)
                p = placements_.erase(p);
            else
                ++p;
        }
        for (auto it = sessions_.begin(); it != sessions_.end();) {
            bool orphan = orphanSessions.count(it->first) > 0;
            // Age counts from placement and ignores the state: with the default of 10 minutes an
            // Active session goes too, and its id then reads as Unknown.
            if (orphan || now - it->second.created >= options_.sessionLifetime)
                it = sessions_.erase(it);
            else
                ++it;
        }
    }
    for (const auto& id : orphaned) store_.FailPlacement(id, "GAME_SERVER_LOST", "The game server went away");
}

void GameServerRegistry::Shutdown() {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a poll can't test the flag and fall asleep between this change and
    // the wake-up.
    shutdown_ = true;
    wake_.notify_all();
}

std::size_t GameServerRegistry::ServerCount() const {
    std::lock_guard lock(mutex_);
    return servers_.size();
}

bool GameServerRegistry::Available() {
    auto now = now_();
    std::lock_guard lock(mutex_);
    // Ignores queue length, so PlaceSession can still return false when every live server's queue
    // is full.
    return std::any_of(servers_.begin(), servers_.end(),
                       [&](const auto& e) { return IsLive(e.second, now); });
}

bool GameServerRegistry::PlaceSession(const SessionRequest& request) {
    auto now = now_();
    std::lock_guard lock(mutex_);
    std::vector<Server*> live;
    for (auto& [id, s] : servers_) {
        if (IsLive(s, now) && s.pending.size() < options_.maxPendingPerServer) live.push_back(&s);
    }
    if (live.empty()) return false;
    // Takes turns among the servers eligible now: with three, counts 0, 1, 2, 3 pick 0, 1, 2, 0.
    // The pointers stay valid because the mutex is held and map entries don't move.
    Server& server = *live[nextServer_++ % live.size()];

    Placement placement;
    PlacementState state{server.id, {}, now, {}};
    placement.PlacementId = request.placementId;
    placement.GameSessionId = "gsess-" + engine::Guid::NewGuid();
    placement.ConfigurationName = request.configurationName;
    for (const Ticket& t : request.tickets) {
        for (const MatchmakingPlayer& p : t.Players) {
            Session s;
            s.info.PlayerSessionId = "psess-" + engine::Guid::NewGuid();
            s.info.PlayerId = p.PlayerId;
            s.info.GameSessionId = placement.GameSessionId;
            s.info.ConfigurationName = request.configurationName;
            s.info.TicketId = t.TicketId;
            s.info.PlayerAttributes = p.PlayerAttributes;
            s.serverId = server.id;
            s.placementId = request.placementId;
            s.created = now;
            placement.Players.push_back({p.PlayerId, s.info.PlayerSessionId, t.TicketId, p.PlayerAttributes});
            std::string sid = s.info.PlayerSessionId;
            state.sessionIds.push_back(sid);
            sessions_.emplace(sid, std::move(s));
        }
    }
    state.gameSessionId = placement.GameSessionId;
    auto& entry = placements_[request.placementId];
    // If this placement id is already known, its earlier session ids are kept in front: [s1] and a
    // new [s2] give [s1, s2]. Answer and Expire find a placement's sessions through this list, so
    // an id dropped here would stay until it aged out.
    state.sessionIds.insert(state.sessionIds.begin(), entry.sessionIds.begin(), entry.sessionIds.end());
    entry = std::move(state);
    server.pending.push_back(std::move(placement));
    // All polls must wake, since notify_one could pick one that waits for another server.
    wake_.notify_all();
    return true;
}

}  // namespace backend
