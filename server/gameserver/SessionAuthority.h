#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// Player sessions issued for game sessions: each id is bound to one player of one game session and is
// accepted once. Shared by every shard, so it is thread-safe.
class SessionAuthority {
public:
    struct Binding {
        std::string GameSessionId;
        std::string PlayerId;
        int Shard = 0;
    };

    virtual ~SessionAuthority() = default;
    // A new "psess-<guid>" bound to `playerId` in `gameSessionId`.
    virtual std::string Issue(const std::string& gameSessionId, const std::string& playerId, int shard) = 0;
    // Where a session id would lead, without using it up (to route a login to its match's shard).
    virtual std::optional<Binding> Peek(const std::string& playerSessionId) const = 0;
    // Uses the id up: its binding when it was issued, is still unused and belongs to `playerId`.
    virtual std::optional<Binding> Claim(const std::string& playerSessionId, const std::string& playerId) = 0;
    // Forgets every id of a game session (the match is over).
    virtual void Revoke(const std::string& gameSessionId) = 0;

    // An authority that asks another service answers through ClaimAsync, on a thread of its own.
    virtual bool IsRemote() const { return false; }
    using ClaimDone = std::function<void(std::optional<Binding>)>;
    virtual void ClaimAsync(const std::string& playerSessionId, const std::string& playerId, ClaimDone done) {
        done(Claim(playerSessionId, playerId));
    }
};

// Whether a login's PlayerID is the player a session was issued to. The matchmaking player id is the
// team name, "-" and the user id, while the login carries the user id alone; both forms are taken.
bool PlayerMatches(const std::string& boundPlayerId, const std::string& loginPlayerId);

class LocalSessionAuthority : public SessionAuthority {
public:
    std::string Issue(const std::string& gameSessionId, const std::string& playerId, int shard) override;
    std::optional<Binding> Peek(const std::string& playerSessionId) const override;
    std::optional<Binding> Claim(const std::string& playerSessionId, const std::string& playerId) override;
    void Revoke(const std::string& gameSessionId) override;
    std::size_t Outstanding() const;

private:
    struct Entry {
        Binding binding;
        bool used = false;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry> sessions_;
    std::map<std::string, std::vector<std::string>> byGame_;
};

}  // namespace gameserver
