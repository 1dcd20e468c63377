/*
 * Checks the league's rules as plain calculations, with no session or page: table order, dividers,
 * own rank, rewards, grade changes, remaining time and deck text. Users are ranked by gain,
 * meaning the current count minus a baseline looked up by user id. Ties are settled in two ways: a
 * table built for display puts the player above those he ties with, while the rank looked up in a
 * finished list puts him after them. Most rules are written as rows of cases, with SCOPED_TRACE
 * naming the row that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/LeagueDeck.h"
#include "league/LeagueManager.h"
#include "league/LeagueRanking.h"
#include "league/PopupElo.h"

namespace {

using Single = LeagueUserData_SingleLeagueCompetitor;
using Competitor = LeagueUserData_Competitor;

// Nine competitors c0..c8 with the given gains over a baseline of 100 each.
std::vector<Single> Competitors(const std::vector<int>& gains, LeagueBaselines& baselines) {
    std::vector<Single> list;
    for (std::size_t i = 0; i < gains.size(); ++i) {
        const std::string id = "c" + std::to_string(i);
        list.emplace_back(id, "Team " + id, 100 + gains[i], "", 2, "kr", "");
        baselines[id] = 100;
    }
    return list;
}

// The player starts from 50 while his rivals start from 100, so a table sorted by raw counts would
// put him last: a gain of 9 is 59 for him but 109 for a rival.
Single Me(int gain) {
    return Single("me", "Mine", 50 + gain, "", 2, "kr", "");
}

TEST(LeagueTable, SingleTableOrderDividersAndOwnRow) {
    struct Case {
        const char* name;
        std::vector<int> gains;
        std::optional<int> myGain;  // none: signed out
        int grade;
        int myRank;                       // 0: no own row
        std::vector<std::string> layout;  // "r<rank>" rows, "up", "down"
    };
    // The usual ten-row layout: the up divider follows the third row and the down divider the
    // seventh. Dividers take no rank, so r4 comes straight after "up".
    const std::vector<std::string> grade3 = {"r1", "r2", "r3",   "up", "r4", "r5",
                                             "r6", "r7", "down", "r8", "r9", "r10"};
    // In the first case a gain of 9 has only the 12 above it, so the player is 2nd despite two
    // rivals with 9. In the cases with a gain of 0 and nine rivals, six have more, so he is 7th,
    // ahead of the three other zeros.
    const Case cases[] = {
        {"a tie puts the player above", {12, 9, 9, 7, 1, 1, 0, 0, 0}, 9, 3, 2, grade3},
        {"signed out: nine rows, no own row",
         {5, 4, 3, 2, 1, 1, 0, 0, 0},
         std::nullopt,
         3,
         0,
         {"r1", "r2", "r3", "up", "r4", "r5", "r6", "r7", "down", "r8", "r9"}},
        {"top grade: no up divider",
         {5, 4, 3, 2, 1, 1, 0, 0, 0},
         0,
         6,
         7,
         {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "down", "r8", "r9", "r10"}},
        {"bottom grade: no down divider",
         {5, 4, 3, 2, 1, 1, 0, 0, 0},
         0,
         0,
         7,
         {"r1", "r2", "r3", "up", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}},
        {"fewer than seven rows: no down divider",
         {5, 4, 3, 2},
         0,
         3,
         5,
         {"r1", "r2", "r3", "up", "r4", "r5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueBaselines baselines;
        auto list = Competitors(c.gains, baselines);
        std::optional<Single> me;
        // When signed out, me stays empty; his baseline of 50 is passed all the same and must not
        // create a row.
        if (c.myGain) me = Me(*c.myGain);
        auto table = LeagueRanking::BuildSingleTable(list, baselines, me, 50, c.grade);
        std::vector<std::string> layout;
        for (const auto& item : table.items) {
            if (item.kind == LeagueTableItem::Kind::Up)
                layout.push_back("up");
            else if (item.kind == LeagueTableItem::Kind::Down)
                layout.push_back("down");
            else
                layout.push_back("r" + std::to_string(item.row.rank));
        }
        EXPECT_EQ(layout, c.layout);
        // A myRank of 0 means no own row, so presence is compared before any value is read. Cases
        // with an own row also set myGain, which is dereferenced below.
        ASSERT_EQ(table.mine.has_value(), c.myRank != 0);
        if (table.mine) {
            EXPECT_EQ(table.mine->rank, c.myRank);
            EXPECT_EQ(table.mine->score, *c.myGain);
        }
    }
}

TEST(LeagueTable, TheEndRankPlacesThePlayerAfterTies) {
    LeagueBaselines baselines;
    auto list = Competitors({12, 9, 9, 7, 1, 1, 0, 0, 0}, baselines);
    // Here the player is an ordinary entry at the end of the list, with his baseline in the same
    // map as the others.
    list.push_back(Me(9));
    baselines["me"] = 50;
    // The gains 12, 9 and 9 all come before his 9, which makes him 4th; the displayed table puts
    // the same gain 2nd.
    EXPECT_EQ(LeagueManager::GetRankInList("me", list, baselines), 4);
    // An id that is not in the list gets 10, which here equals the number of entries.
    EXPECT_EQ(LeagueManager::GetRankInList("nobody", list, baselines), 10);
}

TEST(LeagueTable, RankingTablesShowAHundredRowsAndTheOwnPosition) {
    struct Case {
        int others;
        int above;  // others with more gain than the player
        int myRank;
        std::string text;
    };
    // Each total is others plus the player. A rank of 4 is written as a plain number, while 180 of
    // 250 reads as 72% and 101 of 101 as 100%.
    const Case cases[] = {
        {249, 179, 180, "72%"}, {100, 100, 101, "100%"}, {199, 105, 106, "52%"}, {20, 3, 4, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Competitor> list;
        LeagueBaselines baselines;
        for (int i = 0; i < c.others; ++i) {
            const std::string id = "u" + std::to_string(i);
            // Rivals gain either 20 or 0 and the player 10, so there are no ties and his rank is
            // simply above + 1.
            list.emplace_back(id, id, i < c.above ? 20 : 0, "", 1, "kr", "");
            baselines[id] = 0;
        }
        Competitor me("me", "Mine", 10, "", 1, "kr", "");
        auto table = LeagueRanking::BuildRankingTable(list, baselines, me, 0);
        // The player counts as a row: 20 others give 21 items, while 249 others are cut at 100.
        EXPECT_EQ(static_cast<int>(table.items.size()), std::min(c.others + 1, 100));
        ASSERT_TRUE(table.mine);
        // The own row is reported even when its rank lies past the hundredth and it is not among
        // the drawn items.
        EXPECT_EQ(table.mine->rank, c.myRank);
        EXPECT_EQ(LeagueRanking::RankText(table.mine->rank, table.total, true), c.text);
    }
}

TEST(LeagueTable, AUserWithoutBaselineCountsWholeAndHostileCountsDoNotOverflow) {
    std::vector<Competitor> list{{"old", "Old", 130, "", 1, "kr", ""},
                                 {"new", "New", 500, "", 1, "kr", ""},
                                 {"min", "Min", INT32_MIN, "", 1, "kr", ""}};
    // "new" is left out of the baselines on purpose: a missing entry counts as 0, so all 500 are
    // gain and he passes "old", who has 130 - 100 = 30.
    LeagueBaselines baselines{{"old", 100}, {"min", INT32_MAX}};
    Competitor me("me", "Mine", 0, "", 1, "kr", "");
    auto table = LeagueRanking::BuildRankingTable(list, baselines, me, 0);
    ASSERT_EQ(table.items.size(), 4u);
    EXPECT_EQ(table.items[0].row.userId, "new");
    EXPECT_EQ(table.items[0].row.score, 500);
    EXPECT_EQ(table.items[1].row.score, 30);
    // The gain is -4294967295, which does not fit 32 bits. The cast comes before the subtraction
    // so that the expected value is also computed in 64 bits.
    EXPECT_EQ(table.items[3].row.score, static_cast<std::int64_t>(INT32_MIN) - INT32_MAX);
}

TEST(LeagueRules, RewardsGradeChangesAndTheirPopupCaption) {
    struct Case {
        int grade, rank, gems, next;
        PopupElo::ChangeType change;
    };
    // Ranks 1 to 3 go up a grade, 4 to 7 stay and 8 onwards go down, the same borders as the
    // table's dividers. Grade 6 cannot rise and grade 0 cannot fall, so rank 1 in grade 6 still
    // reads REMAIN.
    const Case cases[] = {
        {6, 1, 100, 6, PopupElo::ChangeType::REMAIN}, {0, 9, 8, 0, PopupElo::ChangeType::REMAIN},
        {4, 2, 56, 5, PopupElo::ChangeType::PROMOTE}, {3, 10, 20, 2, PopupElo::ChangeType::RELEGATION},
        {6, 3, 70, 6, PopupElo::ChangeType::REMAIN},  {0, 8, 8, 0, PopupElo::ChangeType::REMAIN},
        {2, 4, 20, 2, PopupElo::ChangeType::REMAIN},  {2, 7, 20, 2, PopupElo::ChangeType::REMAIN},
        {2, 3, 28, 3, PopupElo::ChangeType::PROMOTE}, {2, 8, 16, 1, PopupElo::ChangeType::RELEGATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + " rank " + std::to_string(c.rank));
        EXPECT_EQ(LeagueManager::RewardGems(c.grade, c.rank), c.gems);
        EXPECT_EQ(LeagueManager::NextGrade(c.grade, c.rank), c.next);
        // The caption comes from the old and new grade alone, so it agrees with NextGrade at both
        // ends of the scale.
        EXPECT_EQ(PopupElo::ChangeOf(c.grade, c.next), c.change);
    }
    // A grade out of range (damaged saved data, a record from elsewhere) is held within 0..6.
    EXPECT_EQ(LeagueManager::ClampGrade(9), 6);
    EXPECT_EQ(LeagueManager::ClampGrade(-2), 0);
}

TEST(LeagueRules, RemainingTimeText) {
    using engine::TimeSpan;
    // 53 hours split into two whole days and the 5 hours left over.
    EXPECT_EQ(LeagueRanking::RemainingTimeText(TimeSpan::FromHours(2 * 24 + 5)), "2D 5H");
    // Past its end a league reads as having nothing left, never a negative time.
    EXPECT_EQ(LeagueRanking::RemainingTimeText(TimeSpan::FromHours(-3)), "0D 0H");
    // -27 hours would split into -1 day and -3 hours, so both parts have to be held at zero; the
    // -3 above tests the hours alone.
    EXPECT_EQ(LeagueRanking::RemainingTimeText(TimeSpan::FromHours(-27)), "0D 0H");
}

TEST(LeagueRules, DeckTextRoundTripAndEmptyTexts) {
    // The second code contains quotation marks, which have to be escaped in the text and restored
    // when it is read back.
    LeagueDeck deck({"CARD_1", "CARD_\"2\""});
    auto back = LeagueDeck::GetDeckStringArray(deck.GetDeckString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, deck._Deck);
    // Text that is empty or cannot be parsed gives no value at all, which callers can tell apart
    // from a deck without cards.
    EXPECT_FALSE(LeagueDeck::GetDeckStringArray(""));
    EXPECT_FALSE(LeagueDeck::GetDeckStringArray("not json"));
}

}  // namespace
