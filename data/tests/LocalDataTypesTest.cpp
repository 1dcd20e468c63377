/*
 * Checks the registry of saved keys: which keys it holds, in which order, of what kind and with
 * what default. Init builds it from a fixed set of keys plus the card codes, taken from its
 * argument or, without one, from the card source set before. The registry is static; the tests
 * read it through _DataTypes and Find, and a test that calls Init itself replaces what was there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/LocalDataTypes.h"
#include "data/tests/SaveDataFixture.h"
#include "engine/DateTime.h"
#include "engine/WallClock.h"

namespace {

using savedatatest::SaveDataTest;
using savedatatest::TestCards;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, info] : LocalDataTypes::_DataTypes) keys.push_back(key);
    return keys;
}

// An absent key gives the number of keys and no failure here, so a caller that builds iterators
// from the result needs the key to be present.
std::ptrdiff_t IndexOf(const std::string& key) {
    auto keys = Keys();
    return std::find(keys.begin(), keys.end(), key) - keys.begin();
}

TEST_F(SaveDataTest, RegistryHoldsTheFixedKeysByKindPlusOnePerCard) {
    std::map<LOCALDATA_TYPE, int> kinds;
    for (const auto& [key, info] : LocalDataTypes::_DataTypes) ++kinds[info.type];
    // The counts by kind below add up to the fixed part: 51 + 16 + 20 + 6 + 1 = 94. The 4 are the
    // fixture's cards. A new fixed key changes 94 here and in the later tests, as well as the
    // count of its kind.
    EXPECT_EQ(LocalDataTypes::_DataTypes.size(), 94u + 4u);
    EXPECT_EQ(kinds[LOCALDATA_TYPE::GOOD], 51);
    EXPECT_EQ(kinds[LOCALDATA_TYPE::TICKET], 16);
    EXPECT_EQ(kinds[LOCALDATA_TYPE::TEXT], 20);
    EXPECT_EQ(kinds[LOCALDATA_TYPE::DECK], 6);
    EXPECT_EQ(kinds[LOCALDATA_TYPE::PRICE], 1);
    EXPECT_EQ(kinds[LOCALDATA_TYPE::CARD], 4);
}

TEST_F(SaveDataTest, RegistryOrderSpotChecks) {
    const auto keys = Keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), "QuitTime");
    EXPECT_EQ(keys.back(), "Mailbox_AppliedMessages");
    // A + 1 demands direct neighbours; the EXPECT_LT further down asks only for the order.
    EXPECT_EQ(IndexOf("DailyCheck_1_CheckedCount") + 1, IndexOf("League_RewardPaidStart"));
    const std::vector<std::string> personal(keys.begin() + IndexOf("PersonalShopCardId_0"),
                                            keys.begin() + IndexOf("PersonalShopCardId_0") + 4);
    EXPECT_EQ(personal, (std::vector<std::string>{"PersonalShopCardId_0", "PersonalShopCardCount_0",
                                                  "PersonalShopCardId_1", "PersonalShopCardCount_1"}));
    // The cards sit between the goods and the league keys, in table order.
    const auto cards = IndexOf("HobbyBoxFailCount") + 1;
    EXPECT_EQ(std::vector<std::string>(keys.begin() + cards, keys.begin() + cards + 4),
              TestCards().cardCodes);
    EXPECT_EQ(keys[cards + 4], "Match_PlayerMatchDisable");
    EXPECT_LT(IndexOf("DECK"), IndexOf("DECK_00"));
    EXPECT_EQ(IndexOf("DECK_04") + 1, IndexOf("DeckSplited"));
    EXPECT_EQ(IndexOf("STADIUM_5_TICKET_NEW") + 1, IndexOf("Trophy"));
    EXPECT_EQ(IndexOf("League_CompetitorStartHomeplate_8") + 1, IndexOf("DailyCheck_1_ElapsedCount"));
}

TEST_F(SaveDataTest, RegistryDefaults) {
    struct Case {
        const char* key;
        LOCALDATA_TYPE type;
        int number;
    } numbers[] = {
        {"COIN", LOCALDATA_TYPE::GOOD, 300},
        {"GEM", LOCALDATA_TYPE::GOOD, 50},
        {"HOMEPLATE", LOCALDATA_TYPE::GOOD, 9},
        {"LEVEL", LOCALDATA_TYPE::GOOD, 1},
        {"HavePresetSlotCount", LOCALDATA_TYPE::GOOD, 2},
        {"DailyCheck_1_ElapsedCount", LOCALDATA_TYPE::GOOD, 1},
        {"EmoticonOwner_0", LOCALDATA_TYPE::GOOD, 1},
        {"EmoticonOwner_1", LOCALDATA_TYPE::GOOD, 0},
        {"EmoticonOwner_2", LOCALDATA_TYPE::GOOD, 0},
        {"PersonalRewardSlotStatus", LOCALDATA_TYPE::TICKET, 4},
        {"PlayerCollectionElapsedCount", LOCALDATA_TYPE::TICKET, 10},
        {"STADIUM_5_TICKET_NEW", LOCALDATA_TYPE::TICKET, 1},
        {"B_SWING", LOCALDATA_TYPE::CARD, 1},  // in the start deck
        {"B_BUNT", LOCALDATA_TYPE::CARD, 0},   // not
        {"P_FAST", LOCALDATA_TYPE::CARD, 1},
    };
    for (const Case& c : numbers) {
        const LocalDataInfo* info = LocalDataTypes::Find(c.key);
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->type, c.type) << c.key;
        EXPECT_EQ(info->DefaultNumber(), c.number) << c.key;
    }
    EXPECT_EQ(LocalDataTypes::Find("USER_NAME")->DefaultText(), "Player");
    EXPECT_EQ(LocalDataTypes::Find("League_StartTime")->DefaultText(), "");

    // The default is a variant, and std::get throws if it holds another kind. Deck and price
    // defaults are shared through a pointer to const, so a record needs its own copy of the list
    // before it can edit it.
    const auto& deck =
        std::get<std::shared_ptr<const LocalData_DeckInfo>>(LocalDataTypes::Find("DECK_03")->defaultValue);
    EXPECT_EQ(deck->_DeckList, (std::vector<DeckUnit>{{"B_SWING", 0}, {"P_FAST", 1}, {"A_SPEED", 2}}));
    const auto& price = std::get<std::shared_ptr<const LocalData_PRICE_Default>>(
        LocalDataTypes::Find("PRICE_LEVEL")->defaultValue);
    EXPECT_EQ(price->needKey, "EXP");
    EXPECT_EQ(price->prices, (std::vector<int>{2, 3, 4, 5, 10, 20, 30, 40, 50}));
    EXPECT_EQ(LocalDataTypes::Find("NOT_A_KEY"), nullptr);
}

TEST_F(SaveDataTest, QuitTimeDefaultIsNowInTheLocalBinaryForm) {
    const auto moment = engine::DateTime::FromUnixSeconds(1'700'000'000);
    // The clock is fixed before Init and released only after the default is read, so the text
    // comes from one known moment.
    engine::WallClock::SetFixed(moment);
    ASSERT_TRUE(LocalDataTypes::Init(TestCards()));
    const std::string text = LocalDataTypes::Find("QuitTime")->DefaultText();
    engine::WallClock::Reset();
    const long long value = std::stoll(text);
    EXPECT_LT(value, 0);  // the local-kind bit is the sign bit
    engine::DateTime local;
    ASSERT_TRUE(engine::WallClock::FromBinary(value, local));
    // Compared in UTC, so the result does not depend on the time zone of the machine.
    EXPECT_EQ(engine::WallClock::ToUtc(local).Ticks(), moment.Ticks());
}

TEST_F(SaveDataTest, InitRunsAgainWithTheSameContent) {
    const auto first = Keys();
    ASSERT_TRUE(LocalDataTypes::Init(TestCards()));
    EXPECT_EQ(Keys(), first);
}

// A bad card code is refused on its own; every other key is still registered.
TEST_F(SaveDataTest, ACardCodeThatClashesOrIsNoFileNameIsRefusedAlone) {
    LocalDataCardList cards = TestCards();
    // Of the five, COIN clashes with a fixed key, ../evil is no file name and the second B_SWING
    // repeats the first. That makes three errors and leaves two cards, B_SWING and P_FAST.
    cards.cardCodes = {"B_SWING", "COIN", "../evil", "B_SWING", "P_FAST"};
    EXPECT_FALSE(LocalDataTypes::Init(cards));
    EXPECT_EQ(LocalDataTypes::Find("COIN")->type, LOCALDATA_TYPE::GOOD);
    EXPECT_EQ(LocalDataTypes::Find("../evil"), nullptr);
    EXPECT_EQ(LocalDataTypes::Find("P_FAST")->type, LOCALDATA_TYPE::CARD);
    // This key comes after the cards in the list, so finding it shows that registration went on
    // past the refused codes.
    EXPECT_NE(LocalDataTypes::Find("DailyCheck_1_CheckedCount"), nullptr);
    EXPECT_EQ(LocalDataTypes::_DataTypes.size(), 94u + 2u);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SaveDataTest, WithoutTheCardTablesTheFixedKeysStillRegister) {
    // Init without an argument asks this source. False means that no cards could be had; Init
    // reports that in its result but keeps the fixed keys.
    LocalDataTypes::SetCardSource([](LocalDataCardList&) { return false; });
    EXPECT_FALSE(LocalDataTypes::Init());
    EXPECT_EQ(LocalDataTypes::_DataTypes.size(), 94u);
    LocalDataTypes::SetCardSource([](LocalDataCardList& out) {
        out = TestCards();
        return true;
    });
    EXPECT_TRUE(LocalDataTypes::Init());
    EXPECT_EQ(LocalDataTypes::_DataTypes.size(), 94u + 4u);
}

// Separators and leading dots are refused because the key becomes part of a file path: a/b would
// name a file in another folder.
TEST(LocalDataTypesKeys, SafeKeys) {
    for (const char* ok : {"COIN", "League_CompetitorId_3", "A-1.b"})
        EXPECT_TRUE(LocalDataTypes::IsSafeKey(ok)) << ok;
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "a b", "\xC3\xA9", "x\n"})
        EXPECT_FALSE(LocalDataTypes::IsSafeKey(bad)) << bad;
    // The letter itself is allowed, so the length alone causes the refusal.
    EXPECT_FALSE(LocalDataTypes::IsSafeKey(std::string(129, 'a')));
}

}  // namespace
