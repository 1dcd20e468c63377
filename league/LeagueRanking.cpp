/*
 * Ranks league entries by homeplates gained and turns the order into table rows, a rank text or a
 * bare rank. The two table builders take lists and baselines by value, add the player's own entry
 * and baseline to these copies, and hand them to `Sorted`, whose half point puts him ahead of
 * anyone level with him. `GetRankInList` sorts without that half point, so on a tie it can give a
 * lower place than the table shows.
 */
#include "league/LeagueRanking.h"

namespace {

template <class Entry>
LeagueTableRow RowOf(const Entry& entry, int rank, std::int64_t score, bool isMine) {
    return LeagueTableRow{rank, entry._UserId, entry._Country, entry._UserName, score, entry._Deck, isMine};
}

}  // namespace

LeagueTable LeagueRanking::BuildSingleTable(std::vector<LeagueUserData_SingleLeagueCompetitor> entries,
                                            LeagueBaselines baselines,
                                            const std::optional<LeagueUserData_SingleLeagueCompetitor>& mine,
                                            std::int32_t myBaseline, int grade) {
    std::string myId;
    if (mine) {
        myId = mine->_UserId;
        entries.push_back(*mine);
        baselines[myId] = myBaseline;
    }
    auto sorted = Sorted(std::move(entries), baselines, myId);
    LeagueTable table;
    table.total = static_cast<int>(sorted.size());
    const int rows = std::min<int>(kSingleRows, table.total);
    for (int k = 0; k < rows; ++k) {
        const auto& entry = sorted[static_cast<std::size_t>(k)];
        // Without `mine` the id stays empty and no row counts as the player's, not even one whose
        // own id is empty.
        const bool isMine = !myId.empty() && entry._UserId == myId;
        LeagueTableRow row = RowOf(entry, k + 1, Score(entry, baselines), isMine);
        if (isMine) table.mine = row;
        table.items.push_back({LeagueTableItem::Kind::Row, std::move(row)});
        // The dividers follow the third and seventh rows, so a shorter list gets none. Ten entries
        // make twelve items in grade 3 and eleven in grade 6, where Up is left out.
        if (k + 1 == 3 && grade != 6) table.items.push_back({LeagueTableItem::Kind::Up, {}});
        if (k + 1 == 7 && grade != 0) table.items.push_back({LeagueTableItem::Kind::Down, {}});
    }
    return table;
}

LeagueTable LeagueRanking::BuildRankingTable(std::vector<LeagueUserData_Competitor> entries,
                                             LeagueBaselines baselines, const LeagueUserData_Competitor& mine,
                                             std::int32_t myBaseline) {
    const std::string myId = mine._UserId;
    entries.push_back(mine);
    baselines[myId] = myBaseline;
    auto sorted = Sorted(std::move(entries), baselines, myId);
    LeagueTable table;
    table.total = static_cast<int>(sorted.size());
    // Goes on past the hundredth entry because the player may stand lower: at place 250 he has no
    // row in `items`, yet `mine` carries rank 250.
    for (int k = 0; k < table.total; ++k) {
        const auto& entry = sorted[static_cast<std::size_t>(k)];
        const bool isMine = entry._UserId == myId;
        if (k < kRankingRows)
            table.items.push_back(
                {LeagueTableItem::Kind::Row, RowOf(entry, k + 1, Score(entry, baselines), isMine)});
        if (isMine && !table.mine) table.mine = RowOf(mine, k + 1, Score(mine, baselines), true);
    }
    return table;
}

std::string LeagueRanking::RankText(int rank, int total, bool isGlobal) {
    if (isGlobal && rank > kRankingRows && total > 0) {
        // The cast cuts the fraction: rank 150 of 400 is 37.5 and reads "37%". The test of `total`
        // above keeps zero out of the division.
        const float share = static_cast<float>(rank) / static_cast<float>(total) * 100.0f;
        return std::to_string(static_cast<int>(share)) + "%";
    }
    return std::to_string(rank);
}

int LeagueRanking::GetRankInList(const std::string& userId,
                                 std::vector<LeagueUserData_SingleLeagueCompetitor> list,
                                 const LeagueBaselines& baselines) {
    // Sorts scores paired with list positions, so no entry has to move. Scores 30, 20, 20 with the
    // player last give him rank 3; an empty list gives 0.
    std::vector<std::pair<std::int64_t, std::size_t>> keys;
    for (std::size_t i = 0; i < list.size(); ++i) keys.emplace_back(Score(list[i], baselines), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (list[keys[k].second]._UserId == userId) return static_cast<int>(k) + 1;
    return static_cast<int>(list.size());
}

std::string LeagueRanking::RemainingTimeText(engine::TimeSpan left) {
    // An ended league has no time left; it does not count the time since its end.
    if (left.Ticks() < 0) left = engine::TimeSpan();
    return std::to_string(left.Days()) + "D " + std::to_string(left.Hours()) + "H";
}
