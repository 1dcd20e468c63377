#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct LeaderboardEntry {
    std::int64_t rank = 0;  // 1 for the best
    std::string userId;
    std::int64_t value = 0;
    std::int64_t timeMillis = 0;  // when this best score was reached
};

// Leaderboards keep each user's best score. Higher scores rank first; of equal scores the one
// reached earlier ranks first. Thread-safe.
class Leaderboards {
public:
    explicit Leaderboards(std::string filePath = {}, std::size_t maxBoards = 32);

    bool Load(std::string* error = nullptr);
    // Ids of 1 to 64 characters from [A-Za-z0-9_-].
    static bool ValidId(const std::string& id);

    struct Reported {
        LeaderboardEntry best;
        bool improved = false;
    };
    std::optional<Reported> Report(const std::string& board, const std::string& userId, std::int64_t value,
                                   std::string* error = nullptr);
    std::vector<LeaderboardEntry> Top(const std::string& board, std::size_t count) const;
    std::optional<LeaderboardEntry> Find(const std::string& board, const std::string& userId) const;

private:
    std::vector<LeaderboardEntry> Ranked(const std::string& board) const;

    std::string file_;
    std::size_t maxBoards_;
    mutable std::mutex mutex_;
    nlohmann::json doc_ = nlohmann::json::object();
};

}  // namespace backend
