// Rewards taken by hand: the daily check, the free rewards of the test panel, the homeplate slot
// and the personal shop with its ad reward. Coins and gems fly into the status bar; its counters
// must count up once to the new totals and never show more.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "tests/journeys/DailyCheck.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"

namespace {

using drive::Target;

constexpr const char* kCoins = "TopRightUI/Coin";
constexpr const char* kGems = "TopRightUI/Gem";

class RewardsTest : public journey::JourneyTest {
protected:
    // The amount a counter of the status bar reads now ("1,234" reads 1234); -1 when not shown.
    int Reads(const char* counter) {
        auto* go = D().Find(Target::Path(counter));
        auto* label = go ? go->GetComponent<gui::Label>() : nullptr;
        if (!label) return -1;
        std::string digits;
        for (char c : label->Text())
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    }

    // Every value the counter shows, in order, while `seconds` of frames run (a value is noted
    // when it changes), starting with the one it shows now.
    std::vector<int> Watch(const char* counter, double seconds) {
        std::vector<int> seen{Reads(counter)};
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            D().Frames(1);
            const int now = Reads(counter);
            if (now != seen.back()) seen.push_back(now);
        }
        return seen;
    }

    // The counter went from `before` up to `after` in rising steps, with nothing above `after`.
    static void CountedUpOnce(const std::vector<int>& seen, int before, int after) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), before) << Describe(seen);
        EXPECT_EQ(seen.back(), after) << Describe(seen);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << Describe(seen);
        EXPECT_LE(*std::max_element(seen.begin(), seen.end()), after) << Describe(seen);
        EXPECT_GT(seen.size(), 2u) << "counted up token by token: " << Describe(seen);
    }

    static std::string Describe(const std::vector<int>& seen) {
        std::string text = "the counter read";
        for (int v : seen) text += " " + std::to_string(v);
        return text;
    }

    // The rewarded ad that a reward button starts: its countdown to the end, then its close, which
    // pays the reward.
    void WatchTheAd() {
        DRIVE(D().Wait(Target::Path("PlaceholderAd/CloseAnchor/BtnClose")));
        Shot("ad");
        DRIVE(D().WaitUntil(
            [&] {
                for (const auto& text : D().VisibleTexts())
                    if (text.size() > 2 && text.compare(text.size() - 2, 2, " s") == 0) return false;
                return true;
            },
            15, "the ad's countdown to end"));
        DRIVE(D().Tap(Target::Path("PlaceholderAd/CloseAnchor/BtnClose")));
    }
};

TEST_F(RewardsTest, DailyCheckClaim) {
    Launch("EN", journey::PlayerFiles{}.Prepare());
    // A returning player's first visit of the day: the check opens by itself on day 1, 100 coins.
    DRIVE(D().Wait(Target::Path("PopupDailyCheck/Frame/BtnGet"), 30));
    DRIVE(D().ExpectText("Day 1"));
    Shot("daily-check");
    ASSERT_EQ(Reads(kCoins), 300);
    DRIVE(D().Tap(Target::Path("PopupDailyCheck/Frame/BtnGet")));
    D().Frames(10);
    Shot("coins-flying");
    CountedUpOnce(Watch(kCoins, 4), 300, 400);
    EXPECT_EQ(D().Find(Target::Path("PopupDailyCheck")), nullptr);
    Shot("claimed");
}

TEST_F(RewardsTest, FreeRewardsFromTheTestPanel) {
    if (!kHasTestPanel) GTEST_SKIP() << "the test panel is built in debug builds only";
    Launch("EN", journey::PlayerFiles{}.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    DRIVE(D().Tap(Target::Path("BtnTestPanel")));
    DRIVE(D().Wait(Target::Path("PopupTestPanel/Frame/TempFreeRewardPopup")));
    Shot("test-panel");
    DRIVE(D().Tap(Target::Path("PopupTestPanel/Frame/TempFreeRewardPopup")));
    DRIVE(D().Wait(Target::Path("PopupFreeReward/Frame/Rewards")));
    DRIVE(D().WaitGone(Target::Path("PopupTestPanel")));
    Shot("free-rewards");

    // The first reward, 50 coins, for one ad.
    const int coins = Reads(kCoins);
    DRIVE(D().Tap(Target::Path("FreeRewardSlot/State/collect/Bg")));
    WatchTheAd();
    CountedUpOnce(Watch(kCoins, 4), coins, coins + 50);
    Shot("coins-taken");

    // Then the second, 3 gems, now that the first shows as taken.
    DRIVE(D().Wait(Target::Path("FreeRewardSlot/State/collected/Check")));
    const int gems = Reads(kGems);
    DRIVE(D().Tap(Target::Path("FreeRewardSlot/State/collect/Bg")));
    WatchTheAd();
    CountedUpOnce(Watch(kGems, 4), gems, gems + 3);
    Shot("gems-taken");
}

TEST_F(RewardsTest, HomeplateSlot) {
    journey::PlayerFiles player;
    player.goods["HOMEPLATE"] = 12;
    Launch("EN", player.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    DRIVE(D().Wait(Target::Path("HomeplateRewardSlot/State/open/Bg")));
    DRIVE(D().ExpectText("10/10"));
    Shot("ten-homeplates");
    DRIVE(D().Tap(Target::Path("HomeplateRewardSlot/State/open/Bg")));
    // Ten homeplates make one pack, opened at once.
    DRIVE(D().Wait(Target::Path("PopupPack/Frame/TapTarget"), 5));
    Shot("pack-opening");
    DRIVE(D().Wait(Target::Path("PopupPack/Frame/Bottom/BtnOK"), 20));
    Shot("pack-opened");
    DRIVE(D().Tap(Target::Path("PopupPack/Frame/Bottom/BtnOK")));
    DRIVE(D().WaitGone(Target::Path("PopupPack")));
    // Now and then a surprise box follows a pack; the player passes it by.
    D().Frames(30);
    if (D().Find(Target::Path("PopupSurpriseBox"))) {
        Shot("surprise-box");
        DRIVE(D().Back());
        DRIVE(D().WaitGone(Target::Path("PopupSurpriseBox")));
    }
    DRIVE(D().Wait(Target::Path("HomeplateRewardSlot/State/progress/Num")));
    DRIVE(D().ExpectText("2/10"));
    Shot("two-left");
}

TEST_F(RewardsTest, PersonalShopBuyAndAdReward) {
    journey::PlayerFiles player;
    player.goods["COIN"] = 1000;
    // Today's reward of the personal shop, as the shop stored it when it drew it: 150 coins.
    player.texts["PersonalRewardSlotItemId"] = "COIN";
    Launch("EN", player.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    DRIVE(D().Tap(Target::Path("TabShop")));
    DRIVE(D().Wait(Target::Path("LocalPersonalShop/Slots/LocalPersonalShopSlot/Bg")));
    Shot("personal-shop");

    // Buy the first lot of cards.
    const int coins = Reads(kCoins);
    DRIVE(D().Tap(Target::Path("LocalPersonalShop/Slots/LocalPersonalShopSlot/Bg")));
    DRIVE(D().Wait(Target::Path("PopupYourPackInfo/Frame/Price/buy/BtnBuy")));
    Shot("lot");
    DRIVE(D().Tap(Target::Path("PopupYourPackInfo/Frame/Price/buy/BtnBuy")));
    DRIVE(D().Wait(Target::Path("PopupYourPackInfo/Frame/Price/purchased/Done")));
    D().Frames(60);
    Shot("bought");
    const int spent = coins - Reads(kCoins);
    EXPECT_TRUE(spent == 200 || spent == 400 || spent == 600) << spent;
    DRIVE(D().Tap(Target::Path("PopupYourPackInfo/Frame/BtnClose")));
    DRIVE(D().WaitGone(Target::Path("PopupYourPackInfo")));

    // The free reward, then the same again for an ad.
    const int before = Reads(kCoins);
    DRIVE(D().Tap(Target::Path("LocalPersonalShopSlot_Reward/Bg")));
    CountedUpOnce(Watch(kCoins, 4), before, before + 150);
    DRIVE(D().Wait(Target::Path("LocalPersonalShopSlot_Reward/State/finish/BtnAd")));
    Shot("reward-taken");
    DRIVE(D().Tap(Target::Path("LocalPersonalShopSlot_Reward/State/finish/BtnAd")));
    WatchTheAd();
    DRIVE(D().Wait(Target::Path("LocalPersonalShopSlot_Reward/State/open/Free")));
    DRIVE(D().Tap(Target::Path("LocalPersonalShopSlot_Reward/Bg")));
    CountedUpOnce(Watch(kCoins, 4), before + 150, before + 300);
    DRIVE(D().Wait(Target::Path("LocalPersonalShopSlot_Reward/State/done/Done")));
    Shot("reward-taken-twice");
}

}  // namespace
