#include <gtest/gtest.h>

#include <string>

#include "data/LocalData_CARD.h"
#include "data/LocalMetaDataManager.h"
#include "engine/Log.h"

namespace {

// Card records against the packaged ladder (copies per step: 2, 4, 8, 12, 20, 30, 50, 80, 120).
class CardRecord : public ::testing::Test {
protected:
    CardRecord() {
        engine::Log::SetEcho(false);
        LocalMetaDataManager::Reset();
        LocalData_CARD::SetLobbyCardNotice([this] { ++lobbyBadges; });
    }
    ~CardRecord() override {
        LocalData_CARD::SetLobbyCardNotice(nullptr);
        engine::Log::SetEcho(true);
    }
    static LocalData_CARD Card(int level, int copies) {
        LocalData_CARD card("CARD_HIT", copies);
        card.level = level;
        return card;
    }
    int lobbyBadges = 0;
};

TEST_F(CardRecord, LevelThresholds) {
    struct Case {
        int level, copies;
        int towardNext;  // GetCurrentLevelValue
        bool badge;      // one more copy added in the lobby lights the badge
    } cases[] = {
        {1, 0, 0, false},         // 1 copy toward the 2 needed
        {1, 1, 1, true},          // 2 of 2
        {2, 2, 0, false},         // the first step took 2
        {2, 5, 3, true},          // 4 of 4
        {3, 6, 0, false},         // 2 + 4 taken
        {3, 13, 7, true},         // 8 of 8
        {9, 325, 119, true},      // 206 taken; 120 of 120 with the new copy
        {9, 200, -6, false},      // fewer copies than the levels reached account for
        {10, 5000, 4674, false},  // the top level never badges
        {0, 50, 50, false},       // a damaged level shows no step
        {11, 5000, 4674, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", copies " + std::to_string(c.copies));
        LocalData_CARD card = Card(c.level, c.copies);
        ASSERT_NE(card.MetaAssetCard(), nullptr);
        EXPECT_EQ(card.GetCurrentLevelValue(), c.towardNext);
        lobbyBadges = 0;
        card.AddData(1, true);
        EXPECT_EQ(card.isNoti, c.badge);
        EXPECT_FALSE(card.isSkipNoti);
        EXPECT_EQ(lobbyBadges, c.badge ? 1 : 0);
    }
}

TEST_F(CardRecord, WithoutALobbyCopiesLeaveTheBadgeForLater) {
    LocalData_CARD::SetLobbyCardNotice(nullptr);
    LocalData_CARD card = Card(1, 1);
    card.AddData(5, false);
    EXPECT_EQ(card.GetValue(), 6);
    EXPECT_FALSE(card.isNoti);
    // Raising the card evaluates the badge silently: it can go up again at once.
    card.LevelUp();
    EXPECT_EQ(card.level, 2);
    EXPECT_TRUE(card.isNoti);
    EXPECT_TRUE(card.isSkipNoti);
    EXPECT_FALSE(card.isNotiCheck());
    EXPECT_EQ(card.GetValue(), 6);  // copies are never spent
}

TEST_F(CardRecord, APendingBadgeIsSeenOnceAndNotReEvaluated) {
    LocalData_CARD card = Card(1, 1);
    card.AddData(1, true);
    ASSERT_TRUE(card.isNotiCheck());
    card.AddData(1, true);
    EXPECT_EQ(lobbyBadges, 2);  // still pending, so the lobby is told again
    card.NotiSkip();
    EXPECT_TRUE(card.isSkipNoti);
    EXPECT_FALSE(card.isNotiCheck());
    card.AddData(1, true);
    EXPECT_EQ(lobbyBadges, 2);
    card.LevelUp();  // 3 copies toward the 4 needed next: no badge
    EXPECT_FALSE(card.isNoti);
    EXPECT_FALSE(card.isSkipNoti);
}

TEST_F(CardRecord, ACardTheTablesDoNotKnowNeverBadges) {
    LocalData_CARD card("CARD_FROM_ANOTHER_VERSION", 500);
    card.AddData(1, true);
    EXPECT_EQ(card.MetaAssetCard(), nullptr);
    EXPECT_FALSE(card.isNoti);
    EXPECT_EQ(card.GetCurrentLevelValue(), 501);
    EXPECT_EQ(lobbyBadges, 0);
}

}  // namespace
