/*
 * Stores scores as one JSON object, board id to user id to value and time, and saves the whole
 * object when a score improves. Ranks are not stored: Ranked computes them from the current
 * entries, and Report, Top and Find all read through it. The public calls that touch the document
 * take the mutex, while Ranked expects it to be held already.
 */
#include "server/backend/Leaderboards.h"

#include "engine/AtomicFile.h"
#include "server/backend/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace backend {

Leaderboards::Leaderboards(std::string filePath, std::size_t maxBoards)
    : file_(std::move(filePath)), maxBoards_(maxBoards) {}

bool Leaderboards::Load(std::string* error) {
    std::lock_guard lock(mutex_);
    doc_ = nlohmann::json::object();
    if (file_.empty()) return true;
    std::string why;
    doc_ = LoadJsonFile(file_, nlohmann::json::object(), &why);
    if (!why.empty() && error) *error = why;
    // False means the file was unreadable or damaged; the boards are then empty but usable. A
    // missing file leaves the text empty and counts as success.
    return why.empty();
}

bool Leaderboards::ValidId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The parameter is unsigned char because isalnum is undefined for negative char values.
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

std::optional<Leaderboards::Reported> Leaderboards::Report(const std::string& board,
                                                           const std::string& userId, std::int64_t value,
                                                           std::string* error) {
    if (!ValidId(board)) {
        if (error) *error = "leaderboard id is not valid";
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    // The limit stops new boards only; one that already exists still takes scores when the limit
    // is reached.
    if (!doc_.contains(board) && doc_.size() >= maxBoards_) {
        if (error) *error = "too many leaderboards";
        return std::nullopt;
    }
    // Copied before the operator[] calls below, which insert the board and the user if they are
    // absent.
    nlohmann::json previous = doc_;
    auto& entries = doc_[board];
    if (!entries.is_object()) entries = nlohmann::json::object();
    auto& mine = entries[userId];
    // A user without an entry improves with any value, even 0 or a negative one. An equal score is
    // no improvement, so the earlier time is kept.
    bool improved = !mine.is_object() || value > mine.value("value", std::int64_t{0});
    if (improved) {
        auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
        mine = {{"value", value}, {"timeMillis", static_cast<std::int64_t>(now)}};
        if (!file_.empty() && !engine::WriteFileAtomically(file_, doc_.dump(), error)) {
            // This invalidates the references entries and mine, which must not be used afterwards.
            doc_ = std::move(previous);
            return std::nullopt;
        }
    }
    Reported r;
    r.improved = improved;
    for (const auto& e : Ranked(board)) {
        if (e.userId == userId) r.best = e;
    }
    return r;
}

// Takes no lock, since its callers hold mutex_ and locking it again would deadlock.
std::vector<LeaderboardEntry> Leaderboards::Ranked(const std::string& board) const {
    std::vector<LeaderboardEntry> out;
    auto it = doc_.find(board);
    if (it == doc_.end() || !it->is_object()) return out;
    for (const auto& [user, e] : it->items()) {
        if (!e.is_object()) continue;
        out.push_back({0, user, e.value("value", std::int64_t{0}), e.value("timeMillis", std::int64_t{0})});
    }
    // The user id as last key makes the order the same on each call. Scores 50 at time 20, 70 at
    // time 30 and 50 at time 10 come out as 70, 50 (time 10), 50 (time 20).
    std::sort(out.begin(), out.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        if (a.value != b.value) return a.value > b.value;
        if (a.timeMillis != b.timeMillis) return a.timeMillis < b.timeMillis;
        return a.userId < b.userId;
    });
    // Equal scores still get different ranks: the three above are 1, 2 and 3.
    for (std::size_t i = 0; i < out.size(); ++i) out[i].rank = static_cast<std::int64_t>(i + 1);
    return out;
}

std::vector<LeaderboardEntry> Leaderboards::Top(const std::string& board, std::size_t count) const {
    std::lock_guard lock(mutex_);
    auto all = Ranked(board);
    if (all.size() > count) all.resize(count);
    return all;
}

std::optional<LeaderboardEntry> Leaderboards::Find(const std::string& board,
                                                   const std::string& userId) const {
    std::lock_guard lock(mutex_);
    // Searches the full ranking, so the rank counts the whole board and not just a top section.
    for (const auto& e : Ranked(board)) {
        if (e.userId == userId) return e;
    }
    return std::nullopt;
}

}  // namespace backend
