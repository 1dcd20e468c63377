#pragma once

#include "platform/AsyncResult.h"
#include "platform/Http.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Settings;
class Worker;

struct LocalUser {
    std::string id;  // the games-service player id
    std::string displayName;
};

struct SavedGameMetadata {
    std::string name;
    std::int64_t revision = 0;  // 0: never committed
    std::chrono::milliseconds playedTime{0};
    std::string description;
    std::int64_t modifiedMillis = 0;
};

struct SavedGameData {
    SavedGameMetadata metadata;
    std::string bytes;
};

struct SavedGameCommit {
    bool accepted = false;  // false: a version with a longer played time was kept instead
    bool conflict = false;  // another commit came in after this one's open
    SavedGameMetadata kept;
};

struct LeaderboardScore {
    std::int64_t rank = 0;  // 1 for the best
    std::string userId;
    std::string displayName;
    std::int64_t value = 0;
    std::string formattedValue;
    std::int64_t timeMillis = 0;
};

// Where the sign-in token is kept between runs.
class TokenStore {
public:
    virtual ~TokenStore() = default;
    virtual std::string Load() = 0;
    virtual void Save(const std::string& token) = 0;
    virtual void Clear() = 0;
};

// One file, readable by its owner only, replaced atomically.
class FileTokenStore : public TokenStore {
public:
    explicit FileTokenStore(std::string path);
    std::string Load() override;
    void Save(const std::string& token) override;
    void Clear() override;

private:
    std::string path_;
};

class MemoryTokenStore : public TokenStore {
public:
    std::string Load() override;
    void Save(const std::string& token) override;
    void Clear() override;

private:
    std::mutex mutex_;
    std::string token_;
};

// Sign-in, saved games and leaderboards. Every call completes on a worker thread; the caller
// posts results to the main thread. Calls other than sign-in fault while signed out.
class GamesService {
public:
    template <class T>
    using Callback = std::function<void(AsyncResult<T>)>;

    virtual ~GamesService() = default;

    // Signs in with the stored token, or makes a new local account (with `displayName`, "" for
    // a made-up one) when there is none or the backend no longer knows it.
    virtual void SignInAsync(std::string displayName, Callback<LocalUser> done) = 0;
    // Signs in with the stored token only; faulted when there is none or it is refused.
    virtual void SilentSignInAsync(Callback<LocalUser> done) = 0;
    // Forgets the session; the stored token stays, so a later sign-in returns to this account.
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::optional<LocalUser> User() const = 0;
    // The session token, which the realtime database takes as its auth. Never log it.
    virtual std::string Token() const = 0;

    // Saved games: open (the metadata of the current version), read, commit. A commit names the
    // version it opened; if another commit came in between, the longer played time is kept.
    virtual void OpenSavedGameAsync(std::string name, Callback<SavedGameMetadata> done) = 0;
    virtual void ReadSavedGameAsync(std::string name, Callback<SavedGameData> done) = 0;
    virtual void CommitSavedGameAsync(SavedGameMetadata opened, std::chrono::milliseconds playedTime,
                                      std::string description, std::string bytes,
                                      Callback<SavedGameCommit> done) = 0;

    // Leaderboards keep each player's best score, highest first.
    virtual void ReportScoreAsync(std::string leaderboardId, std::int64_t score,
                                  Callback<LeaderboardScore> done) = 0;
    virtual void LoadTopScoresAsync(std::string leaderboardId, int count,
                                    Callback<std::vector<LeaderboardScore>> done) = 0;
    // The signed-in player's entry; an empty optional when the player has no score yet.
    virtual void LoadPlayerScoreAsync(std::string leaderboardId,
                                      Callback<std::optional<LeaderboardScore>> done) = 0;
};

// The games service of the local backend over HTTP (routes under /games/v1).
class GamesServiceClient : public GamesService {
public:
    GamesServiceClient(Url url, std::shared_ptr<TokenStore> tokens, HttpOptions options = {});
    ~GamesServiceClient() override;
    // The address and time-outs from the settings, the token in `dataDir`/"games_token".
    static std::unique_ptr<GamesServiceClient> FromSettings(const Settings& settings,
                                                            const std::string& dataDir,
                                                            std::string* error = nullptr);

    void SignInAsync(std::string displayName, Callback<LocalUser> done) override;
    void SilentSignInAsync(Callback<LocalUser> done) override;
    void SignOut() override;
    bool IsAuthenticated() const override;
    std::optional<LocalUser> User() const override;
    std::string Token() const override;

    void OpenSavedGameAsync(std::string name, Callback<SavedGameMetadata> done) override;
    void ReadSavedGameAsync(std::string name, Callback<SavedGameData> done) override;
    void CommitSavedGameAsync(SavedGameMetadata opened, std::chrono::milliseconds playedTime,
                              std::string description, std::string bytes,
                              Callback<SavedGameCommit> done) override;

    void ReportScoreAsync(std::string leaderboardId, std::int64_t score,
                          Callback<LeaderboardScore> done) override;
    void LoadTopScoresAsync(std::string leaderboardId, int count,
                            Callback<std::vector<LeaderboardScore>> done) override;
    void LoadPlayerScoreAsync(std::string leaderboardId,
                              Callback<std::optional<LeaderboardScore>> done) override;

private:
    struct State;
    void SignIn(bool createIfNeeded, std::string displayName, Callback<LocalUser> done);
    // Runs `work` on the worker with the session token; faults at once when signed out.
    template <class T>
    void WithSession(Callback<T> done, std::function<AsyncResult<T>(const std::string& token)> work);

    std::shared_ptr<State> state_;
    std::unique_ptr<Worker> worker_;
};

// An in-memory games service for tests: one account, the same conflict and ranking rules, and
// a hook that makes any call fault. Completes on a worker thread.
class FakeGamesService : public GamesService {
public:
    explicit FakeGamesService(LocalUser user = {"g-fake", "Fake Player"});
    ~FakeGamesService() override;

    // Called with the operation's name ("SignIn", "OpenSavedGame", ...); an error text faults it.
    std::function<std::optional<std::string>(const std::string& operation)> fault;

    void SignInAsync(std::string displayName, Callback<LocalUser> done) override;
    void SilentSignInAsync(Callback<LocalUser> done) override;
    void SignOut() override;
    bool IsAuthenticated() const override;
    std::optional<LocalUser> User() const override;
    std::string Token() const override;

    void OpenSavedGameAsync(std::string name, Callback<SavedGameMetadata> done) override;
    void ReadSavedGameAsync(std::string name, Callback<SavedGameData> done) override;
    void CommitSavedGameAsync(SavedGameMetadata opened, std::chrono::milliseconds playedTime,
                              std::string description, std::string bytes,
                              Callback<SavedGameCommit> done) override;

    void ReportScoreAsync(std::string leaderboardId, std::int64_t score,
                          Callback<LeaderboardScore> done) override;
    void LoadTopScoresAsync(std::string leaderboardId, int count,
                            Callback<std::vector<LeaderboardScore>> done) override;
    void LoadPlayerScoreAsync(std::string leaderboardId,
                              Callback<std::optional<LeaderboardScore>> done) override;

    // Other players' scores, for ranking tests.
    void AddScore(const std::string& leaderboardId, LeaderboardScore score);

private:
    template <class T>
    void Run(const std::string& operation, Callback<T> done, std::function<AsyncResult<T>()> work);

    mutable std::mutex mutex_;
    LocalUser user_;
    bool signedIn_ = false;
    std::map<std::string, SavedGameData> saves_;
    std::map<std::string, std::vector<LeaderboardScore>> boards_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
