/*
 * Checks the level arithmetic of a card on hand-built data, without loading the packaged tables.
 * Card fills in a ladder, costs and a chosen number of figures. The tests then compare step
 * counts, stat rows and clamped costs with numbers worked out from that data.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/LocalMetaData_CARD.h"

namespace {

// Values show where they came from: figure j at level index l is 10 * (j + 1) + l, so the second
// figure runs from 20 to 29. Costs run from 2.9 to 11.9, which makes truncation visible.
LocalMetaData_CARD Card(int figures) {
    LocalMetaData_CARD card;
    card.Up_Count = {2, 4, 10, 20, 30, 40, 50, 60, 70};
    for (int l = 0; l < 10; ++l) {
        card.CO[l] = 2.9f + static_cast<float>(l);
        for (int j = 0; j < figures; ++j) card.PF[l].push_back(10 * (j + 1) + l);
    }
    card.PFCount = figures;
    for (int j = 0; j < figures; ++j) card.PFNames.push_back(j == 0 ? "HIT" : "HOMERUN");
    return card;
}

TEST(CardLevels, CopiesPerStepFollowTheSharedLadder) {
    auto card = Card(0);
    struct Case {
        int level;
        int lvCnt;
        int next;
        bool max;
    };
    constexpr int kNone = std::numeric_limits<int32_t>::max();
    // At level 9 eight steps are behind the card: 2 + 4 + 10 + 20 + 30 + 40 + 50 + 60 = 216. The
    // ninth adds 70, giving 286, and levels above 10 stay there.
    for (const Case& c : {Case{-1, 0, kNone, false}, Case{0, 0, kNone, false}, Case{1, 0, 2, false},
                          Case{2, 2, 4, false}, Case{3, 6, 10, false}, Case{9, 216, 70, false},
                          Case{10, 286, kNone, true}, Case{11, 286, kNone, true}}) {
        EXPECT_EQ(card.GetLvCnt(c.level), c.lvCnt) << "level " << c.level;
        EXPECT_EQ(card.GetNextLvCnt(c.level), c.next) << "level " << c.level;
        EXPECT_EQ(card.IsMaxLv(c.level), c.max) << "level " << c.level;
    }
}

TEST(CardLevels, TheWorkedLadderDecidesWhenACardCanBeRaised) {
    // Five copies: level 1 has 5 toward its step of 2, level 2 has 3 toward 4, level 3 has -1 toward 10.
    auto card = Card(0);
    const int copies = 5;
    EXPECT_GE(copies - card.GetLvCnt(1), card.GetNextLvCnt(1));
    EXPECT_EQ(copies - card.GetLvCnt(2), 3);
    EXPECT_LT(copies - card.GetLvCnt(2), card.GetNextLvCnt(2));
    EXPECT_EQ(copies - card.GetLvCnt(3), -1);
}

TEST(CardLevels, StatRowsAreCostCostReturnThenEachFigure) {
    auto bare = Card(0).GetStatFeatures();
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[0].attribute, "CO");
    EXPECT_EQ(bare[0].name.name, "PopupCardinfo_attr_CO");
    EXPECT_EQ(bare[0].name.imageName, "txt_CO");
    EXPECT_EQ(bare[0].stats.front(), 2);  // 2.9 truncates
    EXPECT_EQ(bare[0].stats.back(), 11);
    EXPECT_EQ(bare[1].attribute, "CR");
    EXPECT_EQ(bare[1].name.name, "PopupCardinfo_attr_CR");
    // Card leaves CR untouched, so its zero-initialised array must still give a row of ten zeros.
    EXPECT_EQ(bare[1].stats, std::vector<int32_t>(10, 0));

    auto two = Card(2).GetStatFeatures();
    ASSERT_EQ(two.size(), 4u);
    EXPECT_EQ(two[2].attribute, "PF");
    EXPECT_EQ(two[2].name.name, "PopupCardinfo_attr_pf_HIT");
    EXPECT_EQ(two[2].name.imageName, "txt_PF");
    EXPECT_EQ(two[3].name.name, "PopupCardinfo_attr_pf_HOMERUN");
    EXPECT_EQ(two[3].stats, (std::vector<int32_t>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(two[3]._type, "");
    EXPECT_EQ(two[3].descrOrder, 0);
}

TEST(CardLevels, CostOfALevelOutsideTheRangeReadsTheNearestLevel) {
    auto card = Card(0);
    // Both sides should be the same stored float with no arithmetic between, so exact comparison
    // holds.
    EXPECT_EQ(card.GetCost(1), card.CO[0]);
    EXPECT_EQ(card.GetCost(0), card.CO[0]);
    EXPECT_EQ(card.GetCost(10), card.CO[9]);
    EXPECT_EQ(card.GetCost(42), card.CO[9]);
}

}  // namespace
