/*
 * Keeps player sessions in memory under one mutex, so that shards on different threads can share
 * them. Issue records an id, Peek reads it and Claim marks it used; a used id stays in the table
 * until Revoke removes all ids of its game session through byGame_.
 */
#include "server/gameserver/SessionAuthority.h"

#include "engine/Guid.h"

namespace gameserver {

// For bound "Aces-42", login "42" matches because the tail is equal and the character before it is
// "-". Login "2" fails, since "4" comes before it, and so does bound "-42", which has nothing
// before the dash.
bool PlayerMatches(const std::string& bound, const std::string& login) {
    if (login.empty()) return false;
    if (bound == login) return true;
    return bound.size() > login.size() + 1 &&
           bound.compare(bound.size() - login.size(), login.size(), login) == 0 &&
           bound[bound.size() - login.size() - 1] == '-';
}

std::string LocalSessionAuthority::Issue(const std::string& gameSessionId, const std::string& playerId,
                                         int shard) {
    std::string id = "psess-" + engine::Guid::NewGuid();
    std::lock_guard lock(mutex_);
    sessions_[id] = Entry{Binding{gameSessionId, playerId, shard}, false};
    byGame_[gameSessionId].push_back(id);
    return id;
}

std::optional<SessionAuthority::Binding> LocalSessionAuthority::Peek(
    const std::string& playerSessionId) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(playerSessionId);
    if (it == sessions_.end() || it->second.used) return std::nullopt;
    return it->second.binding;
}

std::optional<SessionAuthority::Binding> LocalSessionAuthority::Claim(const std::string& playerSessionId,
                                                                      const std::string& playerId) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(playerSessionId);
    // Checked and marked under one lock, so of two simultaneous claims only one succeeds.
    if (it == sessions_.end() || it->second.used || !PlayerMatches(it->second.binding.PlayerId, playerId))
        return std::nullopt;
    it->second.used = true;
    return it->second.binding;
}

void LocalSessionAuthority::Revoke(const std::string& gameSessionId) {
    std::lock_guard lock(mutex_);
    auto it = byGame_.find(gameSessionId);
    if (it == byGame_.end()) return;
    for (const auto& id : it->second) sessions_.erase(id);
    byGame_.erase(it);
}

std::size_t LocalSessionAuthority::Outstanding() const {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

}  // namespace gameserver
