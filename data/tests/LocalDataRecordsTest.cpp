/*
 * Checks the single saved records (goods, cards, tickets, price ladders, texts, decks) and the
 * deck hash in memory, with no inventory or disk set up. The tests build their own records, edit
 * them, and compare the fields and often the changed flag. Amounts have a free and a paid part in
 * 32-bit ints, so the limits of int come up repeatedly. The two deck classes swap cards in
 * opposite ways: LocalData_DeckInfo moves whole entries, while Deck leaves entries in place and
 * swaps their numbers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/Deck.h"
#include "data/DeckHash.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_PRICE.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Spending has no floor: callers compare the total first, and the paid part goes below zero when
// they do not. An amount spent is never below zero: that would add to the amount.
TEST(LocalDataGood, SpendingTakesTheFreePartFirstWithoutAFloor) {
    // Rows that leave changed out expect the flag to be set, even for a spend of 0. Traced for {3,
    // 10, 5}: the free 3 goes first, the other 2 come from the paid part, 10 - 2 = 8.
    struct Case {
        int freeValue, paidValue, spend, wantFree, wantPaid;
        bool changed = true;
    } cases[] = {
        {3, 10, 5, 0, 8},           // free part used up, the rest from the paid part
        {3, 10, 2, 1, 10},          // the free part covers it
        {3, 10, 3, 0, 10},          // exactly the free part
        {2, 0, 5, 0, -3},           // more than the total: the paid part goes negative
        {0, 0, 1, 0, -1},           // nothing held at all
        {0, -3, 2, 0, -5},          // already below zero, and further
        {5, 5, 0, 5, 5},            // spending nothing changes nothing but the flag
        {0, kMin + 1, 5, 0, kMin},  // the paid part stops at the 32-bit floor instead of wrapping
        {5, 5, -50, 5, 5, false},   // a price below zero is refused
        {0, 0, kMin, 0, 0, false},
    };
    for (const Case& c : cases) {
        LocalData_GOOD good("COIN", 0);
        good.freeValue = c.freeValue;
        good.paidValue = c.paidValue;
        good.UseData(c.spend);
        EXPECT_EQ(good.freeValue, c.wantFree) << c.freeValue << "/" << c.paidValue << " spend " << c.spend;
        EXPECT_EQ(good.paidValue, c.wantPaid) << c.freeValue << "/" << c.paidValue << " spend " << c.spend;
        EXPECT_EQ(good.IsValueChanged(), c.changed) << c.spend;
    }
}

TEST(LocalDataGood, AmountsClampToThe32BitRangeInsteadOfWrapping) {
    LocalData_GOOD good("COIN", kMax - 5);
    good.AddData(100, true);
    EXPECT_EQ(good.freeValue, kMax);
    good.AddData(kMax, false);
    good.AddData(kMax, false);
    EXPECT_EQ(good.paidValue, kMax);
    EXPECT_EQ(good.GetValue(), kMax);  // the sum of two full parts is clamped too
    // kMax + kMin is -1, so the first call lands inside the range; only the second, -1 + kMin,
    // goes below it and has to stop at kMin.
    good.AddData(kMin, false);
    good.AddData(kMin, false);
    EXPECT_EQ(good.paidValue, kMin);

    LocalData_CARD card("B_SWING", kMax);
    card.AddData(1, true);
    EXPECT_EQ(card.freeValue, kMax);

    LocalData_TICKET ticket("T", 1);
    ticket.nowTicketCount = kMax;
    ticket.UseTicket();
    EXPECT_EQ(ticket.nowTicketCount, kMax);
}

// The bool picks the part: true is the free one, false the paid one. AddData adds to it and
// SetData replaces it, so the free 50 becomes 2 and not 52.
TEST(LocalDataGood, AddAndSetTouchOnlyTheNamedPart) {
    LocalData_GOOD good("GEM", 50);
    EXPECT_FALSE(good.IsValueChanged());
    good.AddData(7, false);
    EXPECT_EQ(good.freeValue, 50);
    EXPECT_EQ(good.paidValue, 7);
    good.SetData(2, true);
    EXPECT_EQ(good.freeValue, 2);
    EXPECT_EQ(good.paidValue, 7);
    EXPECT_EQ(good.GetValue(), 9);
    EXPECT_TRUE(good.IsValueChanged());
}

// UseData is called through the base class, so it can reach a record of another kind than GOOD;
// the five kinds here must ignore it. The card holds 4, so a spend of 3 that went through would
// show in its JSON text.
TEST(LocalDataKinds, SpendingOtherKindsChangesNothing) {
    std::vector<std::unique_ptr<LocalData>> records;
    records.push_back(std::make_unique<LocalData_CARD>("B_SWING", 4));
    records.push_back(std::make_unique<LocalData_DeckInfo>("DECK_00"));
    records.push_back(std::make_unique<LocalData_PRICE>(
        "PRICE_LEVEL", LocalData_PRICE_Default("EXP", LOCALDATA_TYPE::GOOD, {2, 3})));
    records.push_back(std::make_unique<LocalData_TICKET>("T", 1));
    records.push_back(std::make_unique<LocalData_TEXT>("USER_NAME", "Player"));
    for (auto& r : records) {
        const std::string before = r->ToJson().dump();
        r->UseData(3);
        EXPECT_EQ(r->ToJson().dump(), before) << LocalDataTypeName(r->type);
        EXPECT_FALSE(r->IsValueChanged()) << LocalDataTypeName(r->type);
    }
}

// A ticket is useable while nowTicketCount is below the maximum, here 1. UseTicket does not check
// that itself: the second call still counts up to 2, so callers ask UseableTicket first.
TEST(LocalDataTicket, UsesAreCountedPastTheMaximum) {
    LocalData_TICKET ticket("PersonalShopBuyed_0", 1);
    EXPECT_TRUE(ticket.UseableTicket());
    ticket.UseTicket();
    EXPECT_FALSE(ticket.UseableTicket());
    ticket.UseTicket();
    EXPECT_EQ(ticket.nowTicketCount, 2);
    ticket.ResetTicket();
    EXPECT_EQ(ticket.nowTicketCount, 0);
    EXPECT_TRUE(ticket.UseableTicket());
}

// An index outside the ladder reads 0, so a damaged level can never read past the list.
TEST(LocalDataPrice, LadderLookupsWithOutOfRangeIndices) {
    LocalData_PRICE price("PRICE_LEVEL", LocalData_PRICE_Default("EXP", LOCALDATA_TYPE::GOOD,
                                                                 {2, 3, 4, 5, 10, 20, 30, 40, 50}));
    // The index counts steps from 1. Index 4 costs the fourth price, 5, and the steps before it
    // add up to 2 + 3 + 4 = 9. Above the last step the price is 0, but the total stays at the
    // whole ladder, 164.
    struct Case {
        int index, before, price;
    } cases[] = {
        {kMin, 0, 0}, {-1, 0, 0},   {0, 0, 0},    {1, 0, 2},    {2, 2, 3},
        {4, 9, 5},    {9, 114, 50}, {10, 164, 0}, {11, 164, 0}, {kMax, 164, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(price.GetBeforePriceTotal(c.index), c.before) << c.index;
        EXPECT_EQ(price.GetPrice(c.index), c.price) << c.index;
    }
    EXPECT_EQ(price.needKey, "EXP");
    EXPECT_EQ(price.needType, LOCALDATA_TYPE::GOOD);
}

TEST(LocalDataText, EditMarksChanged) {
    LocalData_TEXT text("USER_NAME", "Player");
    text.EditValue("Slugger");
    EXPECT_EQ(text.GetValue(), "Slugger");
    EXPECT_TRUE(text.IsValueChanged());
}

// The list is filled directly and not through AddDeck, so no edit is recorded and the changed flag
// stays as the constructor left it; EditsOfAMissingCardChangeNothing depends on that.
LocalData_DeckInfo TenCardDeck(const std::string& key) {
    LocalData_DeckInfo deck(key);
    for (int i = 0; i < 10; ++i) deck._DeckList.emplace_back("C" + std::to_string(i), i);
    return deck;
}

TEST(LocalDataDeckInfo, TwoDecksFromOneDefaultEditIndependently) {
    const LocalData_DeckInfo starter = TenCardDeck("");
    LocalData_DeckInfo a(starter, "DECK_00");
    LocalData_DeckInfo b(starter, "DECK_01");
    // One edit of each sort, at different places: if the copies shared a list, X would show up in
    // b at place 3 and C9 in a at place 0.
    ASSERT_TRUE(a.ChangeCard("C3", "X"));
    ASSERT_TRUE(b.ChangeIndex("C0", "C9"));
    EXPECT_EQ(a._DeckList[3].assetCode, "X");
    EXPECT_EQ(b._DeckList[3].assetCode, "C3");
    EXPECT_EQ(a._DeckList[0].assetCode, "C0");
    EXPECT_EQ(starter._DeckList, TenCardDeck("")._DeckList);
    EXPECT_EQ(a.key, "DECK_00");
    EXPECT_EQ(b.key, "DECK_01");
}

TEST(LocalDataDeckInfo, ChangeIndexMovesEntriesWithTheirNumbers) {
    LocalData_DeckInfo deck = TenCardDeck("DECK_00");
    ASSERT_TRUE(deck.ChangeIndex("C2", "C7"));
    EXPECT_EQ(deck._DeckList[2], DeckUnit("C7", 7));
    EXPECT_EQ(deck._DeckList[7], DeckUnit("C2", 2));
    EXPECT_TRUE(deck.IsValueChanged());
}

TEST(LocalDataDeckInfo, EditsOfAMissingCardChangeNothing) {
    LocalData_DeckInfo deck = TenCardDeck("DECK_00");
    const auto before = deck._DeckList;
    EXPECT_FALSE(deck.ChangeCard("NOPE", "X"));
    // ChangeIndex needs both cards. It is tried with each side missing, as finding only one of
    // them must not leave a swap half done.
    EXPECT_FALSE(deck.ChangeIndex("C1", "NOPE"));
    EXPECT_FALSE(deck.ChangeIndex("NOPE", "C1"));
    EXPECT_EQ(deck._DeckList, before);
    EXPECT_FALSE(deck.IsValueChanged());
}

TEST(LocalDataDeckInfo, AddDeckRenumbersByPlace) {
    LocalData_DeckInfo deck("DECK_00");
    deck.AddDeck("A");
    EXPECT_EQ(deck._DeckList[0], DeckUnit("A", 0));
    // Number 5 is planted by hand; adding B has to number the whole list afresh, so A goes back to
    // 0 and B gets 1.
    deck._DeckList[0].no = 5;
    deck.AddDeck("B");
    EXPECT_EQ(deck._DeckList[0], DeckUnit("A", 0));
    EXPECT_EQ(deck._DeckList[1], DeckUnit("B", 1));
    EXPECT_TRUE(deck.ExistDeck("B"));
    EXPECT_FALSE(deck.ExistDeck("C"));
    EXPECT_EQ(LocalData_DeckInfo::PresetKey(3), "DECK_03");
}

TEST(Deck, ChangeCardIndexSwapsNumbersButNotPlaces) {
    Deck deck;
    deck.deckUnits = {{"A", 0}, {"B", 1}, {"C", 2}};
    // A and C trade their numbers 0 and 2 while the entries keep their places; the string, sorted
    // by number, therefore reads C, B, A.
    deck.ChangeCardIndex("A", "C");
    EXPECT_EQ(deck.deckUnits[0], DeckUnit("A", 2));
    EXPECT_EQ(deck.deckUnits[2], DeckUnit("C", 0));
    EXPECT_TRUE(deck.isNeedUpdate);
    EXPECT_EQ(deck.GetDeckUnitsStr(), "C,B,A");

    Deck untouched;
    untouched.deckUnits = {{"A", 0}};
    untouched.ChangeCardIndex("A", "Z");
    untouched.ChangeCard("Z", "Y");
    EXPECT_EQ(untouched.deckUnits[0], DeckUnit("A", 0));
    EXPECT_FALSE(untouched.isNeedUpdate);
    untouched.ChangeCard("A", "Y");
    EXPECT_EQ(untouched.deckUnits[0].assetCode, "Y");
}

TEST(Deck, UnitsStringSortsByNumber) {
    std::vector<DeckUnit> units = {{"two", 2}, {"zero", 0}, {"one", 1}};
    EXPECT_EQ(Deck::GetDeckUnitsStr(units), "zero,one,two");
    EXPECT_EQ(units[0].assetCode, "zero");  // sorted in place
    std::vector<DeckUnit> none;
    EXPECT_EQ(Deck::GetDeckUnitsStr(none), "");
}

TEST(DeckHash, PositionWeightedSumIndependentOfOrder) {
    // Each character code counts times its place from 1: 65 * 1 + 66 * 2 = 197.
    EXPECT_EQ(DeckHash::GetCardHash("AB"), 197);
    EXPECT_EQ(DeckHash::GetCardHash(""), 0);
    std::vector<DeckUnit> a = {{"B_SWING", 0}, {"P_FAST", 1}, {"A_SPEED", 2}};
    // The same three cards with other places and other numbers, one of them 5 in a deck of three:
    // neither may enter the hash.
    std::vector<DeckUnit> b = {{"A_SPEED", 0}, {"B_SWING", 5}, {"P_FAST", 1}};
    EXPECT_EQ(DeckHash::GetDeckHash(a), DeckHash::GetDeckHash(b));
    Deck deck;
    deck.deckUnits = a;
    EXPECT_EQ(DeckHash::GetDeckHash(deck), DeckHash::GetDeckHash(a));
}

TEST(DeckHash, WrapsAroundIn32Bits) {
    // 70,000 units of 'z' (122): 122 * 70000 * 70001 / 2 = 298,904,270,000, taken modulo 2^32.
    const std::string code(70000, 'z');
    // The LL makes the whole product 64-bit. Modulo 2^32 it leaves 2,551,526,576, which is above
    // the int32 range and so reads as -1,743,440,720.
    const long long exact = 122LL * 70000 * 70001 / 2;
    EXPECT_EQ(DeckHash::GetCardHash(code), static_cast<std::int32_t>(static_cast<std::uint32_t>(exact)));
    // Units, not bytes: "é" is one unit of 233.
    EXPECT_EQ(DeckHash::GetCardHash("\xC3\xA9"), 233);
}

}  // namespace
