#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "league/LeagueUserData_Competitor.h"
#include "league/LeagueUserData_SingleLeagueCompetitor.h"

// Baselines: user id -> homeplates at the league's start.
using LeagueBaselines = std::map<std::string, std::int32_t>;

// One row of a league table as the page shows it.
struct LeagueTableRow {
    int rank = 0;
    std::string userId;
    std::string country;
    std::string userName;
    std::int64_t score = 0;
    std::string deck;
    bool isMine = false;
};

// What the page lays out, top to bottom: rows and, in the player's own league, the promotion and
// relegation dividers. Each item takes one position.
struct LeagueTableItem {
    enum class Kind { Row, Up, Down };
    Kind kind = Kind::Row;
    LeagueTableRow row;  // for Row
};

struct LeagueTable {
    std::vector<LeagueTableItem> items;
    // The player's own row for the slot apart from the list, when he is ranked.
    std::optional<LeagueTableRow> mine;
    // Entries in the whole sorted list (the player included).
    int total = 0;
};

// The league's rankings: the three tables and the end rank. Scores are homeplates gained since a
// baseline, computed in 64 bits, so no record's values can overflow them.
class LeagueRanking {
public:
    static constexpr int kSingleRows = 10;
    static constexpr int kRankingRows = 100;

    // An entry's homeplates minus its baseline, or its whole count when it has none.
    template <class Entry>
    static std::int64_t Score(const Entry& entry, const LeagueBaselines& baselines) {
        auto it = baselines.find(entry._UserId);
        return it == baselines.end() ? entry._Homeplate
                                     : static_cast<std::int64_t>(entry._Homeplate) - it->second;
    }

    // The player's league: the competitors (and the player, when `mine` is given, with his
    // baseline in `baselines`), at most ten rows, the "up" divider after rank 3 unless the grade
    // is the top one and the "down" divider after rank 7 unless it is the bottom one.
    static LeagueTable BuildSingleTable(std::vector<LeagueUserData_SingleLeagueCompetitor> entries,
                                        LeagueBaselines baselines,
                                        const std::optional<LeagueUserData_SingleLeagueCompetitor>& mine,
                                        std::int32_t myBaseline, int grade);
    // The country or global ranking: the player always added, at most 100 rows; the player's
    // own slot shows his position in the whole list.
    static LeagueTable BuildRankingTable(std::vector<LeagueUserData_Competitor> entries,
                                         LeagueBaselines baselines, const LeagueUserData_Competitor& mine,
                                         std::int32_t myBaseline);

    // A rank above 100 in the country or global ranking reads as a share of the list
    // ("72%", computed in single precision as the league has always shown it); others as numbers.
    static std::string RankText(int rank, int total, bool isGlobal);

    // The end rank: integer scores, a stable descending sort, so a player level with competitors
    // comes after them (he is last in the list); the list's length when he is not in it.
    static int GetRankInList(const std::string& userId,
                             std::vector<LeagueUserData_SingleLeagueCompetitor> list,
                             const LeagueBaselines& baselines);

    // "2D 5H": whole days and the hours of the span left (negative parts once past).
    static std::string RemainingTimeText(engine::TimeSpan left);

private:
    template <class Entry>
    static std::vector<Entry> Sorted(std::vector<Entry> entries, const LeagueBaselines& baselines,
                                     const std::string& myId) {
        std::vector<std::pair<double, std::size_t>> keys;
        keys.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            double key = static_cast<double>(Score(entries[i], baselines));
            if (!myId.empty() && entries[i]._UserId == myId && baselines.count(myId)) key += 0.5;
            keys.emplace_back(key, i);
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Entry> out;
        out.reserve(entries.size());
        for (const auto& k : keys) out.push_back(std::move(entries[k.second]));
        return out;
    }
};
