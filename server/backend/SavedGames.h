#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace backend {

struct SavedGameMeta {
    std::string name;
    std::int64_t revision = 0;  // 0: nothing committed yet
    std::int64_t playedTimeMillis = 0;
    std::string description;
    std::int64_t modifiedMillis = 0;
};

// Saved games per user, one file per user in `folder`. A commit names the revision it was opened
// at; when another commit came in between, the version with the longer played time is kept (on a
// tie the newer commit). Thread-safe.
class SavedGames {
public:
    static constexpr std::size_t kMaxDataBytes = 3 * 1024 * 1024;
    static constexpr std::size_t kMaxGamesPerUser = 20;

    explicit SavedGames(std::string folder = {});

    // Names of 1 to 100 characters from [A-Za-z0-9-._~].
    static bool ValidName(const std::string& name);

    // The current version's metadata (revision 0 when never committed).
    std::optional<SavedGameMeta> Open(const std::string& userId, const std::string& name, std::string* error);
    // The current version's bytes ("" when never committed).
    std::optional<std::string> Read(const std::string& userId, const std::string& name, SavedGameMeta* meta,
                                    std::string* error);

    struct CommitResult {
        SavedGameMeta kept;
        bool conflict = false;  // another commit came after `baseRevision`
        bool accepted = false;  // this commit's version is the one kept
    };
    std::optional<CommitResult> Commit(const std::string& userId, const std::string& name,
                                       std::int64_t baseRevision, std::int64_t playedTimeMillis,
                                       const std::string& description, const std::string& data,
                                       std::string* error);

private:
    std::string FileFor(const std::string& userId) const;

    std::string folder_;
    std::mutex mutex_;
};

}  // namespace backend
