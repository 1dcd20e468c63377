/*
 * Covers the lobby's rewards and the personal shop: the daily check, the free rewards behind ads,
 * the homeplate trade and the daily lots. The tests write counters into the inventory, build the
 * popup or panel from that state, act on it, and read back both the switches shown and the saved
 * amounts. Time and chance come in through counters, date values and a replaceable random source,
 * so a case can be fixed exactly. Where IsValueChanged is checked, false means that the grant has
 * already been stored.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Advertisements.h"
#include "data/LocalData_GOOD.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "engine/WallClock.h"
#include "engine/gui/Button.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "lobby/rewards/DailyCheckSlot.h"
#include "lobby/rewards/FreeRewardSlot.h"
#include "lobby/rewards/HomeplateRewardSlot.h"
#include "lobby/rewards/PopupDailyCheck.h"
#include "lobby/rewards/PopupFreeReward.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "lobby/shop/LocalPersonalShopSlot.h"
#include "lobby/shop/LocalPersonalShopSlot_Reward.h"
#include "lobby/shop/PopupPack.h"
#include "lobby/shop/PopupYourPackInfo.h"
#include "lobby/shop/ShopClock.h"
#include "lobby/shop/ShopRewardEffect.h"
#include "lobby/shop/ShopTemplates.h"
#include "lobby/tests/CardShopFixture.h"
#include "platform/Ads.h"
#include "ui/TibSwitch.h"

namespace {

using cardshoptest::CardShopTest;

class RewardsTest : public CardShopTest {
protected:
    void TearDown() override {
        // These hooks are static, and the badge hook of one test refers to a local variable of
        // that test, so they are cleared before the base fixture tears down the rest.
        LocalPersonalShop::SetRandom(nullptr);
        LocalPersonalShop::SetShopBadge(nullptr);
        CardShopTest::TearDown();
    }
    static LocalData_TICKET* Ticket(const std::string& key) {
        return Inventory()->GetDataAs<LocalData_TICKET>(key);
    }
    static std::string Text(const std::string& key) {
        return Inventory()->GetDataAs<LocalData_TEXT>(key)->value;
    }
    // Collects the direct children that carry a T, in grid order. A grid can mix slot kinds: the
    // personal shop's holds card lots and a reward slot, and a call picks out one kind.
    template <class T>
    static std::vector<T*> Children(gui::Grid* grid) {
        std::vector<T*> out;
        for (int i = 0; i < grid->gameObject()->ChildCount(); ++i)
            if (auto* c = grid->gameObject()->GetChild(i)->GetComponent<T>()) out.push_back(c);
        return out;
    }
    void CloseAll() {
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
    }
};

TEST_F(RewardsTest, DailyCheckShowsThePageOfTheDayToClaim) {
    struct Row {
        int claimed, elapsed;
        bool opens;
        const char* firstCode;  // the page's first day
        std::vector<std::string> cases;
        const char* day;
        const char* elapsedLabel;
        bool banner;
    };
    const std::vector<std::string> first = {"checkable", "yet", "yet", "yet", "yet", "yet", "yet"};
    const std::vector<std::string> last = {"checked", "checked", "checked",  "checked",
                                           "checked", "checked", "checkable"};
    // The popup opens when more days have elapsed than were claimed, up to 21 claims, three pages
    // of seven. Claimed modulo 7 gives the slot to claim: 20 leaves 6, so six slots are checked,
    // the seventh is checkable, the label reads 6/7, and 7 - 6 makes D-1. The banner is expected
    // with nothing claimed, not at 7 or 20.
    const Row rows[] = {
        {0, 1, true, "COIN", first, "D-7", "0/7", true},
        {7, 8, true, "COIN", first, "D-7", "0/7", false},
        {20, 21, true, "COIN", last, "D-1", "6/7", false},
        {3, 3, false, nullptr, {}, nullptr, nullptr, false},
        {21, 22, false, nullptr, {}, nullptr, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.claimed) + "/" + std::to_string(row.elapsed));
        SetGood("DailyCheck_1_CheckedCount", row.claimed);
        SetGood("DailyCheck_1_ElapsedCount", row.elapsed);
        auto* popup = PopupDailyCheck::Create();
        ASSERT_EQ(popup != nullptr, row.opens);
        // A row that expects no popup ends here; its null pointers must not reach the comparisons
        // below.
        if (!popup) continue;
        ASSERT_EQ(popup->_RewardSlots.size(), 7u);
        EXPECT_EQ(popup->_RewardSlots[0]->_ItemId, row.firstCode);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(popup->_RewardSlots[i]->_BtnSwitch->GetCase(), row.cases[i]) << i;
        EXPECT_EQ(popup->_DayLabel->Text(), row.day);
        EXPECT_EQ(popup->_ElapsedDayLabel->Text(), row.elapsedLabel);
        EXPECT_EQ(popup->_Banner->ActiveSelf(), row.banner);
        CloseAll();
    }
}

TEST_F(RewardsTest, DailyCheckClaimGrantsAndCountsInOneSave) {
    struct Row {
        int claimed;
        const char* key;
        int gained;
        bool pack;
    };
    // Day 1: 100 coins; day 2: 5 gems; day 4: a pack; day 7: the emoticon set.
    const Row rows[] = {{0, "COIN", 100, false},
                        {1, "GEM", 5, false},
                        {3, "COIN", 0, true},
                        {6, "EmoticonOwner_1", 1, false}};
    std::vector<std::pair<std::string, int>> shown;
    ShopRewardEffect::Set(
        [&](const std::string& code, int count, engine::GameObject*) { shown.emplace_back(code, count); });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.claimed + 1);
        shown.clear();
        SetGood("DailyCheck_1_CheckedCount", row.claimed);
        // One more day elapsed than claimed means exactly one reward is due, so the second tap and
        // the reopening below both find nothing left.
        SetGood("DailyCheck_1_ElapsedCount", row.claimed + 1);
        SetGood("EmoticonOwner_1", 0);
        const int before = Saved(row.key);
        auto* popup = PopupDailyCheck::Create();
        ASSERT_NE(popup, nullptr);
        popup->OnClickGetReward();
        popup->OnClickGetReward();  // a second tap claims nothing more
        EXPECT_EQ(Saved("DailyCheck_1_CheckedCount"), row.claimed + 1);
        EXPECT_EQ(Saved(row.key) - before, row.gained);
        // The counter and the reward must both be stored by now: a reward saved without its count
        // could be claimed again, and a count saved without its reward would lose it.
        EXPECT_FALSE(Inventory()->GetDataAs<LocalData_GOOD>("DailyCheck_1_CheckedCount")->IsValueChanged());
        EXPECT_FALSE(Inventory()->GetDataAs<LocalData_GOOD>(row.key)->IsValueChanged());
        engine.Step(1, 0.125);
        EXPECT_EQ(Top<PopupPack>() != nullptr, row.pack);
        // The effect is expected for coins and gems alone; the pack and the emoticon set must
        // leave the list empty.
        const bool good = !row.pack && (std::string(row.key) == "COIN" || std::string(row.key) == "GEM");
        using Shown = std::vector<std::pair<std::string, int>>;
        const Shown expected = good ? Shown{{row.key, row.gained}} : Shown{};
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(PopupDailyCheck::Create(), nullptr) << "claimed for today";
        CloseAll();
    }
    // The hook refers to the local list above, which ends with this test.
    ShopRewardEffect::Set(nullptr);
}

TEST_F(RewardsTest, FreeRewardsAreTakenInOrderOneAdEach) {
    // The index is the number of rewards already taken: 3 makes slots 0 to 2 collected, slot 3 the
    // next one, and slots 4 and 5 not yet open.
    SetGood(PopupFreeReward::kIndexKey, 3);
    SetGood("GEM", 0);
    auto* popup = PopupFreeReward::Create([] {});
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_RewardSlots.size(), 6u);
    const char* cases[] = {"collected", "collected", "collected", "collect", "none", "none"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(popup->_RewardSlots[i]->_BtnSwitch->GetCase(), cases[i]) << i;
    // Sprites by amount: 50 and 100 coins, 3 and 8 gems.
    EXPECT_EQ(popup->_RewardSlots[0]->_ItemSprite->SpriteName(), "AP_1");
    EXPECT_EQ(popup->_RewardSlots[2]->_ItemSprite->SpriteName(), "AP_2");
    EXPECT_EQ(popup->_RewardSlots[1]->_ItemSprite->SpriteName(), "icon_cashReward_1");
    EXPECT_EQ(popup->_RewardSlots[4]->_ItemSprite->SpriteName(), "icon_cashReward_2");

    popup->_RewardSlots[3]->GetReward(false);
    EXPECT_EQ(Saved(PopupFreeReward::kIndexKey), 3) << "an ad closed early gives nothing";
    popup->_RewardSlots[5]->GetReward(true);
    EXPECT_EQ(Saved(PopupFreeReward::kIndexKey), 3) << "only the next reward can be taken";
    popup->_RewardSlots[3]->GetReward(true);  // the pack
    EXPECT_EQ(Saved(PopupFreeReward::kIndexKey), 4);
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().tag, "ad_daily_reward");
    // Slot 3 is the fourth reward, so the event carries 4, which is also the new index.
    EXPECT_EQ(analytics.back().parameters[0].second, "4");
    EXPECT_EQ(popup->_RewardSlots[4]->_BtnSwitch->GetCase(), "collect");
    popup->_RewardSlots[4]->GetReward(true);
    EXPECT_EQ(Saved("GEM"), 8);
    EXPECT_FALSE(Inventory()->GetDataAs<LocalData_GOOD>("GEM")->IsValueChanged());
}

// The player watched the ad: a 12:00 or midnight restart while it played still pays the reward it
// was shown for, once, and leaves the new half-day's rewards to come.
TEST_F(RewardsTest, AFreeRewardAdEndingAfterARestartPaysItsRewardOnce) {
    auto ads = std::make_shared<platform::ScriptedAds>();
    ads->Initialize();
    Advertisements::SetService(ads);
    SetGood(PopupFreeReward::kIndexKey, 4);
    SetGood("GEM", 0);
    auto* popup = PopupFreeReward::Create([] {});
    ASSERT_NE(popup, nullptr);
    popup->_RewardSlots[4]->ShowRewardAd();
    // From here on the index no longer points at slot 4, so the payout has to rest on the slot the
    // ad was started from. The index must stay 0 afterwards, since advancing it would skip a
    // reward of the new half-day.
    SetGood(PopupFreeReward::kIndexKey, 0);  // the restart, as the local-time manager makes it
    EXPECT_EQ(ads->Deliver(), 1);
    EXPECT_EQ(Saved("GEM"), 8);
    EXPECT_EQ(Saved(PopupFreeReward::kIndexKey), 0);
    // The ad shown has been paid by now, and at index 0 slot 4 is not the next reward, so this
    // completion finds no claim to settle.
    popup->_RewardSlots[4]->GetReward(true);  // a completion delivered twice
    EXPECT_EQ(Saved("GEM"), 8);
    Advertisements::SetService(nullptr);
}

TEST(ShopClock, CountdownsReachTheNextBoundary) {
    struct Row {
        int h, m, s;
        const char* freeReward;
        const char* personal;
    };
    // Free rewards turn over at 12:00 and at midnight, the personal shop at 17:00. Seconds are
    // cut, not rounded: 11:52:30 is 7 minutes 30 seconds before noon and shows 0h 7m. A time
    // exactly on a boundary counts to the next one, so 12:00:00 gives 12h and 17:00:00 gives 24h.
    const Row rows[] = {{11, 59, 30, "0h 0m", "5h 0m"},
                        {12, 0, 0, "12h 0m", "5h 0m"},
                        {11, 52, 30, "0h 7m", "5h 7m"},
                        {17, 0, 0, "7h 0m", "24h 0m"},
                        {23, 30, 0, "0h 30m", "17h 30m"}};
    for (const auto& row : rows) {
        engine::DateTime now(2026, 12, 26, row.h, row.m, row.s);
        EXPECT_EQ(shopclock::HoursMinutes(shopclock::FreeRewardLessTime(now)), row.freeReward) << row.h;
        EXPECT_EQ(shopclock::HoursMinutes(shopclock::PersonalShopLessTime(now)), row.personal) << row.h;
    }
}

TEST_F(RewardsTest, HomeplateSlotFillsToTenAndTradesTenForAPack) {
    auto* go = BuildHomeplateRewardSlot(engine::GameObject::Find("UI Root"));
    auto* slot = go->GetComponent<HomeplateRewardSlot>();
    SetGood("HOMEPLATE", 8);
    slot->SetInfo();
    EXPECT_EQ(slot->_switchStatus->GetCase(), "progress");
    EXPECT_EQ(slot->_lbNumProgress->Text(), "8/10");
    // Six increases take 8 to 14. The label stops at 10/10 while the saved count goes on, so the
    // trade takes off ten and keeps the other four.
    const char* after[] = {"9/10", "10/10", "10/10", "10/10", "10/10", "10/10"};
    for (const char* label : after) {
        slot->IncreaseHomeplate();
        const bool open = std::string(label) == "10/10";
        EXPECT_EQ(slot->_switchStatus->GetCase(), open ? "open" : "progress");
        EXPECT_EQ(open ? slot->_lbNumOpen->Text() : slot->_lbNumProgress->Text(), label);
    }
    EXPECT_EQ(Saved("HOMEPLATE"), 14);
    slot->OnClickRecvReward();
    EXPECT_EQ(Saved("HOMEPLATE"), 4);
    EXPECT_EQ(slot->_lbNumProgress->Text(), "4/10");
    engine.Step(1, 0.125);
    EXPECT_NE(Top<PopupPack>(), nullptr);
    CloseAll();
    slot->OnClickRecvReward();
    EXPECT_EQ(Saved("HOMEPLATE"), 4) << "fewer than ten: nothing";
    EXPECT_EQ(Popups(), 0);
}

TEST_F(RewardsTest, PersonalShopRewardDrawFollowsTheChances) {
    // The table's chances are 50, 30 and 20 in order: COIN, GEM, PERSONAL_PACK.
    struct Row {
        int roll;
        const char* id;
    };
    // Both ends of each band are tried: rolls 0 to 49 give COIN, 50 to 79 GEM and 80 to 99
    // PERSONAL_PACK, since the chances add up to 50, 80 and 100.
    const Row rows[] = {{0, "COIN"}, {49, "COIN"},          {50, "GEM"},
                        {79, "GEM"}, {80, "PERSONAL_PACK"}, {99, "PERSONAL_PACK"}};
    for (const auto& row : rows) {
        LocalPersonalShop::SetRandom([roll = row.roll](int, int) { return roll; });
        EXPECT_EQ(LocalPersonalShop::GetRandomRewardSlotItemId(), row.id) << row.roll;
    }
}

TEST_F(RewardsTest, PersonalShopLotsAreDistinctSoldOnceAndRedrawnOnReset) {
    bool badge = false;
    LocalPersonalShop::SetShopBadge([&](bool shown) { badge = shown; });
    auto* panel =
        BuildPersonalShopPanel(engine::GameObject::Find("UI Root"))->GetComponent<LocalPersonalShop>();
    panel->Init();
    const auto codes = LocalPersonalShop::GetCardSlotItemId();
    // Five codes are drawn, all different, though the grid below shows two card lots.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 5u);
    // The draw spends this ticket; while it is useable, the slots are still waiting for their
    // items.
    EXPECT_FALSE(Ticket("PersonalSlotItemsReseted")->UseableTicket());
    auto lots = Children<LocalPersonalShopSlot>(panel->_ShopSlotGrid.get());
    ASSERT_EQ(lots.size(), 2u);
    ASSERT_EQ(Children<LocalPersonalShopSlot_Reward>(panel->_ShopSlotGrid.get()).size(), 1u);
    EXPECT_TRUE(badge) << "an unclaimed reward shows the shop badge";

    // Buying lot 0: coins for its copies, the copies added, the lot shown as bought; never twice.
    auto* lot = lots[0];
    const std::string code = lot->_CardId;
    // A copy costs 200 coins, so starting with price + 10 must leave exactly 10.
    const int copies = lot->_CardCount, price = copies * 200;
    SetGood("COIN", price + 10);
    const int owned = Card(code)->GetValue();
    lot->OnClickSlot();
    auto* popup = Top<PopupYourPackInfo>();
    ASSERT_NE(popup, nullptr);
    popup->OnClickBuy();
    EXPECT_EQ(Saved("COIN"), 10);
    EXPECT_EQ(Card(code)->GetValue(), owned + copies);
    EXPECT_FALSE(Ticket("PersonalShopBuyed_0")->UseableTicket());
    EXPECT_FALSE(Card(code)->IsValueChanged());
    SetGood("COIN", 5000);
    // Goes past the popup's buy button straight to the purchase. The 5000 coins would be plenty,
    // so it is the earlier sale of lot 0 that has to stop it.
    popup->RequestBuy();
    EXPECT_EQ(Saved("COIN"), 5000) << "a lot is sold once";
    engine.Step(8, 0.125);
    // The slot is fetched from the grid again, because the pointers in lots may be stale once the
    // panel has rebuilt its slots.
    EXPECT_EQ(Children<LocalPersonalShopSlot>(panel->_ShopSlotGrid.get())[0]->_BuyStatusSwitch->GetCase(),
              "purchased");
    CloseAll();

    // Too few coins for lot 1: the alert, nothing spent.
    auto* second = Children<LocalPersonalShopSlot>(panel->_ShopSlotGrid.get())[1];
    SetGood("COIN", second->_CardPrice - 1);
    second->OnClickSlot();
    Top<PopupYourPackInfo>()->OnClickBuy();
    EXPECT_EQ(TopAlertText(), "NOT_ENOUGH_ASSET_CNT_COIN");
    EXPECT_EQ(Saved("COIN"), second->_CardPrice - 1);
    CloseAll();

    // The reward: claimed once, again after a watched ad, then no more.
    LocalPersonalShop::SetRandom(nullptr);
    SetGood("GEM", 0);
    // Fixes the reward as GEM, worth 5 a claim, so the number of claims can be read from the saved
    // gems: 5 after one, 10 after two.
    Inventory()->GetDataAs<LocalData_TEXT>(LocalPersonalShopSlot_Reward::kItemKey)->EditValue("GEM");
    panel->SetSlots();
    // Looks the slot up at each call, so a rebuild between two claims does not leave an old
    // pointer in use.
    auto reward = [&] { return Children<LocalPersonalShopSlot_Reward>(panel->_ShopSlotGrid.get())[0]; };
    reward()->OnClickSlot();
    EXPECT_EQ(Saved("GEM"), 5);
    engine.Step(1, 0.125);
    EXPECT_EQ(reward()->Status(), 1);
    EXPECT_FALSE(badge);
    reward()->OnClickSlot();
    EXPECT_EQ(Saved("GEM"), 5) << "the free claim is taken";
    reward()->ResetSlot(true);
    reward()->OnClickSlot();
    engine.Step(1, 0.125);
    EXPECT_EQ(Saved("GEM"), 10);
    reward()->ResetSlot(true);
    reward()->OnClickSlot();
    EXPECT_EQ(Saved("GEM"), 10) << "two claims a day";

    // The ad redraw: once a day, new lots, the lots and the reward open again.
    panel->ResetPersonalShopSlots(true);
    EXPECT_FALSE(panel->_RewardButtonSwitch->IsEnabled());
    EXPECT_TRUE(Ticket("PersonalShopBuyed_0")->UseableTicket());
    EXPECT_EQ(Ticket(LocalPersonalShopSlot_Reward::kStatusKey)->nowTicketCount, 0);
    EXPECT_FALSE(Text(LocalPersonalShopSlot_Reward::kItemKey).empty());
    const auto redrawn = LocalPersonalShop::GetCardSlotItemId();
    // Marks lot 1 as bought by hand. If the second redraw went through, it would make this ticket
    // useable again, as the first one did for lot 0.
    Ticket("PersonalShopBuyed_1")->UseTicket();
    panel->ResetPersonalShopSlots(true);
    EXPECT_FALSE(Ticket("PersonalShopBuyed_1")->UseableTicket()) << "one redraw a day";

    // The 17:00 reset opens everything again; the live panel rebuilds at its next tick.
    LocalPersonalShop::ResetPersonalShopDaily();
    // The daily reset is static and works without a panel. It reopens the tickets and empties the
    // reward's text; drawing new items is left to a live panel, which spends the slot ticket when
    // it does so.
    EXPECT_TRUE(Ticket("PersonalShopReseted")->UseableTicket());
    EXPECT_TRUE(Ticket("PersonalSlotItemsReseted")->UseableTicket());
    EXPECT_TRUE(Text(LocalPersonalShopSlot_Reward::kItemKey).empty());
    EXPECT_TRUE(badge);
    engine.Step(10, 0.125);
    EXPECT_FALSE(Ticket("PersonalSlotItemsReseted")->UseableTicket());
    EXPECT_TRUE(panel->_RewardButtonSwitch->IsEnabled());
    (void)redrawn;
}

}  // namespace
