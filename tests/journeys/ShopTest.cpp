// The shop page played by hand: every offer scrolled into view, a pack bought with coins and
// opened, one with gems, the alert when the money falls short, a coin exchange through its
// confirmation, and the surprise box that closing a pack may offer.

#include <string>

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "tests/journeys/DailyCheck.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"
#include "tests/journeys/Reading.h"

namespace {

using drive::Target;

// An offer's slot by its exchange id, and its parts.
Target Offer(const std::string& grid, const std::string& id, const std::string& part = "/Bg") {
    return Target::Path(grid + "/Grid/" + id + part);
}
const Target kPackInfo = Target::Path("PopupPackInfo");
const Target kPackInfoBuy = Target::Path("PopupPackInfo/Frame/BtnState/buy/BtnBuy");
const Target kExchange = Target::Path("PopupShopBuyApCash");
const Target kExchangeBuy = Target::Path("PopupShopBuyApCash/Frame/BtnBuy");
const Target kAlert = Target::Path("PopupCommonAlert");
const Target kPack = Target::Path("PopupPack");
const Target kPackOK = Target::Path("PopupPack/Frame/Bottom/BtnOK");
const Target kSurprise = Target::Path("PopupSurpriseBox");
const Target kAd = Target::Path("PlaceholderAd");

struct Slot {
    const char* grid;
    const char* id;
    const char* nameId;
};
const Slot kOffers[] = {
    {"Packs", "BATTER_PACK", "Exchange_BATTER_PACK"},
    {"Packs", "PITCHER_PACK", "Exchange_PITCHER_PACK"},
    {"Packs", "INSTANT_PACK", "Exchange_INSTANT_PACK"},
    {"Packs", "TRIPLE_PACK_EXCHANGE", "TRIPLE_PACK_EXCHANGE"},
    {"Gems", "GEM_EXCHANGE_01", "Exchange_GEM_EXCHANGE_01"},
    {"Gems", "GEM_EXCHANGE_02", "Exchange_GEM_EXCHANGE_02"},
    {"Gems", "GEM_EXCHANGE_03", "Exchange_GEM_EXCHANGE_03"},
    {"Coins", "COIN_EXCHANGE_01", "Exchange_COIN_EXCHANGE_01"},
    {"Coins", "COIN_EXCHANGE_02", "Exchange_COIN_EXCHANGE_02"},
    {"Coins", "COIN_EXCHANGE_03", "Exchange_COIN_EXCHANGE_03"},
};

class ShopTest : public journey::JourneyTest {
protected:
    // Launched on `files`, the day's check closed, on the shop page.
    void ToShop(const journey::PlayerFiles& files) {
        Launch("EN", files.Prepare());
        DRIVE(journey::CloseDailyCheck(D()));
        DRIVE(D().Tap(Target::Path("BottomUI/TabShop")));
        DRIVE(D().Wait(Target::Path("PersonalShop/Tab/Title")));
    }

    std::string Read(const Target& target) { return journey::Read(D(), target); }
    std::string Coins() { return Read(Target::Path("TopRightUI/Coin")); }
    std::string Gems() { return Read(Target::Path("TopRightUI/Gem")); }

    // Swipes the page, a finger's length at a time, until `target` can be touched: up the page
    // when it lies below the window's middle, else back down.
    void ScrollTo(const Target& target) {
        for (int i = 0; i < 10 && !D().Blocker(target).empty(); ++i) {
            engine::GameObject* go = D().Find(target);
            engine::GameObject* window = D().Find(Target::Path("UIShop/Backdrop"));
            ASSERT_TRUE(go && window) << D().Blocker(target);
            if (go->transform().Position().y < window->transform().Position().y)
                DRIVE(D().Drag(Target::Point(360, 900), Target::Point(360, 500)));
            else
                DRIVE(D().Drag(Target::Point(360, 500), Target::Point(360, 900)));
            D().Frames(40);
        }
        ASSERT_EQ(D().Blocker(target), "") << "scrolled to " << target.Describe();
    }

    // A pack bought from its info popup and opened to its end.
    void BuyPack(const std::string& id, int reveals) {
        ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer("Packs", id)));
        DRIVE(D().Tap(Offer("Packs", id)));
        DRIVE(D().Tap(kPackInfoBuy));
        ASSERT_NO_FATAL_FAILURE(OpenThePack(reveals));
    }
    // The surprise box a closed pack may offer, passed over.
    void PassAnySurpriseBox() {
        if (!D().Find(kSurprise)) return;
        DRIVE(D().Tap(Target::Path("PopupSurpriseBox/Frame/BtnClose")));
        DRIVE(D().WaitGone(kSurprise));
    }

    // A player with `coins` who has passed over four surprise boxes in a row buys the batter pack
    // and closes it: the next box is offered.
    void ToTheSurpriseBox(int coins) {
        journey::PlayerFiles files;
        files.goods["COIN"] = coins;
        files.goods["SurpriseBoxFailCount"] = 4;
        ToShop(files);
        ASSERT_NO_FATAL_FAILURE(BuyPack("BATTER_PACK", 3));
        DRIVE(D().Tap(kPackOK));
        DRIVE(D().Wait(Target::Path("PopupSurpriseBox/Frame/BtnGet")));
    }

    // The copies the pack popup's grid reads, over all its tiles.
    int CardsInTheGrid() {
        engine::GameObject* grid = D().Find(Target::Path("PopupPack/Frame/Results/Grid"));
        if (!grid) return -1;
        int copies = 0;
        for (int i = 0; i < grid->ChildCount(); ++i) {
            engine::GameObject* count = grid->GetChild(i)->FindChild("Count");
            auto* label = count && count->ActiveInHierarchy() ? count->GetComponent<gui::Label>() : nullptr;
            const std::string text = label ? label->ProcessedText() : "";
            if (text.size() > 1 && text[0] == 'x') copies += std::stoi(text.substr(1));
        }
        return copies;
    }

    // A pack's popup from its first reveal to its end: a tap hurries each reveal, OK closes it.
    void OpenThePack(int reveals) {
        DRIVE(D().Wait(kPack));
        D().Frames(40);
        Shot("pack-opening");
        // The back key does nothing until every card is shown.
        DRIVE(D().Back());
        EXPECT_TRUE(D().Find(kPack)) << "the back key closed the pack during its reveal";
        int taps = 0;
        DRIVE(D().WaitUntil(
            [&] {
                if (D().NotShown(kPackOK).empty()) return true;
                if (D().Blocker(Target::Path("PopupPack/Frame/TapTarget")).empty() && taps < reveals) {
                    EXPECT_TRUE(D().Tap(Target::Path("PopupPack/Frame/TapTarget")));
                    ++taps;
                }
                return false;
            },
            20, "every card of the pack shown"));
        EXPECT_GT(taps, 0);
        DRIVE(D().Wait(Target::Path("PopupPack/Frame/Results/Grid/PackItem")));
        D().Frames(30);
        Shot("pack-opened");
    }
};

// Every offer comes into view by swiping; a pack for coins opens, one for gems too, a pack too
// dear gives the alert, and a coin exchange goes through its confirmation. Each popup closes with
// the back key or its close button.
TEST_F(ShopTest, EveryOfferBoughtByHand) {
    journey::PlayerFiles files;
    files.goods["COIN"] = 400;
    files.goods["GEM"] = 60;
    ToShop(files);
    Shot("page");
    EXPECT_EQ(Coins(), "400");
    EXPECT_EQ(Gems(), "60");

    // Down the page to the last coin exchange, then back up to the first pack.
    for (const Slot& slot : kOffers) {
        ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer(slot.grid, slot.id)));
        EXPECT_EQ(Read(Offer(slot.grid, slot.id, "/Name")), Text(slot.nameId));
    }
    Shot("page-end");
    ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer("Packs", "BATTER_PACK")));
    Shot("packs");

    // The batter pack's description and price; the back key leaves without buying.
    DRIVE(D().Tap(Offer("Packs", "BATTER_PACK")));
    DRIVE(D().Wait(kPackInfoBuy));
    DRIVE(D().ExpectText(Text("Exchange_BATTER_PACK_Descr")));
    EXPECT_EQ(Read(Target::Path("PopupPackInfo/Frame/BtnState/buy/BtnBuy/Price/COIN/Price")), "300");
    Shot("pack-info");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kPackInfo));
    EXPECT_EQ(Coins(), "400");

    // Bought: 300 coins paid, three cards revealed one by one.
    ASSERT_NO_FATAL_FAILURE(BuyPack("BATTER_PACK", 3));
    EXPECT_EQ(Coins(), "100");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kPack));
    ASSERT_NO_FATAL_FAILURE(PassAnySurpriseBox());

    // The pitcher pack costs 300 coins too: the alert, nothing spent.
    ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer("Packs", "PITCHER_PACK")));
    DRIVE(D().Tap(Offer("Packs", "PITCHER_PACK")));
    DRIVE(D().Tap(kPackInfoBuy));
    DRIVE(D().Wait(kAlert));
    DRIVE(D().ExpectText(Text("NOT_ENOUGH_ASSET_CNT_COIN")));
    Shot("not-enough-coins");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kAlert));
    EXPECT_EQ(Coins(), "100");

    // The instant pack for 40 gems: two instant cards. The close button in the middle of the
    // first reveal shows both at once; only then does OK close the popup.
    ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer("Packs", "INSTANT_PACK")));
    DRIVE(D().Tap(Offer("Packs", "INSTANT_PACK")));
    DRIVE(D().Wait(kPackInfoBuy));
    EXPECT_EQ(Read(Target::Path("PopupPackInfo/Frame/BtnState/buy/BtnBuy/Price/GEM/Price")), "40");
    DRIVE(D().Tap(kPackInfoBuy));
    DRIVE(D().Wait(Target::Path("PopupPack/Frame/TapTarget")));
    DRIVE(D().Tap(Target::Path("PopupPack/Frame/BtnClose")));
    DRIVE(D().Wait(kPackOK));
    EXPECT_EQ(CardsInTheGrid(), 2);
    D().Frames(30);
    Shot("pack-skipped");
    EXPECT_EQ(CardsInTheGrid(), 2) << "a reveal still running added to the grid";
    EXPECT_EQ(Gems(), "20");
    DRIVE(D().Tap(kPackOK));
    DRIVE(D().WaitGone(kPack));
    ASSERT_NO_FATAL_FAILURE(PassAnySurpriseBox());

    // 500 coins for 10 gems, through the exchange's confirmation; the back key first leaves it.
    ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer("Coins", "COIN_EXCHANGE_01")));
    DRIVE(D().Tap(Offer("Coins", "COIN_EXCHANGE_01")));
    DRIVE(D().Wait(kExchangeBuy));
    EXPECT_EQ(Read(Target::Path("PopupShopBuyApCash/Frame/Output")), "500");
    EXPECT_EQ(Read(Target::Path("PopupShopBuyApCash/Frame/BtnBuy/Price/GEM/Price")), "10");
    Shot("exchange-confirm");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kExchange));
    EXPECT_EQ(Gems(), "20");
    DRIVE(D().Tap(Offer("Coins", "COIN_EXCHANGE_01")));
    DRIVE(D().Tap(kExchangeBuy));
    DRIVE(D().WaitGone(kExchange));
    DRIVE(D().WaitUntil([&] { return Coins() == "600" && Gems() == "10"; }, 3, "600 coins and 10 gems"));
    Shot("exchanged");

    // 10 gems for 1,000 coins: too few coins left.
    ASSERT_NO_FATAL_FAILURE(ScrollTo(Offer("Gems", "GEM_EXCHANGE_01")));
    DRIVE(D().Tap(Offer("Gems", "GEM_EXCHANGE_01")));
    DRIVE(D().Wait(kExchangeBuy));
    EXPECT_EQ(Read(Target::Path("PopupShopBuyApCash/Frame/BtnBuy/Price/COIN/Price")), "1,000");
    DRIVE(D().Tap(kExchangeBuy));
    DRIVE(D().Wait(kAlert));
    DRIVE(D().ExpectText(Text("NOT_ENOUGH_ASSET_CNT_COIN")));
    DRIVE(D().Tap(Target::Path("PopupCommonAlert/Frame/BtnOK")));
    DRIVE(D().WaitGone(kAlert));
    EXPECT_EQ(Coins(), "600");
    EXPECT_EQ(Gems(), "10");
}

// A player who has passed over four surprise boxes in a row is offered the next one when a pack
// closes: the ad watched to its end gives the surprise pack.
TEST_F(ShopTest, TheSurpriseBoxAfterAPack) {
    ASSERT_NO_FATAL_FAILURE(ToTheSurpriseBox(600));
    D().Frames(20);
    Shot("surprise-box");

    // The ad: the back key does not skip it; once its countdown has run, Close gives the pack.
    DRIVE(D().Tap(Target::Path("PopupSurpriseBox/Frame/BtnGet")));
    DRIVE(D().Wait(kAd));
    Shot("ad");
    DRIVE(D().Back());
    EXPECT_TRUE(D().Find(kAd)) << "the back key closed the ad";
    DRIVE(D().WaitGone(Target::Path("PlaceholderAd/Card/Countdown"), 8));
    DRIVE(D().Tap(Target::Path("PlaceholderAd/CloseAnchor/BtnClose")));
    DRIVE(D().WaitGone(kAd));
    EXPECT_FALSE(D().Find(kSurprise)) << "the surprise box stays over its pack";
    ASSERT_NO_FATAL_FAILURE(OpenThePack(1));
    Shot("surprise-pack");
    DRIVE(D().Tap(kPackOK));
    DRIVE(D().WaitGone(kPack));
    // The surprise pack itself offers no box.
    D().Frames(30);
    EXPECT_FALSE(D().Find(kSurprise));
}

// The same offer put away with the back key: no ad, no pack, the coins as they were.
TEST_F(ShopTest, TheSurpriseBoxPutAwayWithTheBackKey) {
    ASSERT_NO_FATAL_FAILURE(ToTheSurpriseBox(300));
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kSurprise));
    D().Frames(30);
    EXPECT_FALSE(D().Find(kAd));
    EXPECT_FALSE(D().Find(kPack));
    EXPECT_EQ(Coins(), "0");
}

}  // namespace
