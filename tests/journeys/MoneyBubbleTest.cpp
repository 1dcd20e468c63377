// The lobby's coin and gem balances in Japanese: a tap opens a bubble with the free and the paid
// part of the balance; the next tap elsewhere closes it.

#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "tests/journeys/DailyCheck.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"
#include "tests/journeys/Reading.h"

namespace {

using drive::Target;

const Target kCoinBubble = Target::Path("TopRightUI/CoinBalance/Bubble/Text");
const Target kGemBubble = Target::Path("TopRightUI/GemBalance/Bubble/Text");

class MoneyBubbleTest : public journey::JourneyTest {
protected:
    std::string Read(const Target& target) { return journey::Read(D(), target); }
    static std::string Bubble(const char* formatId, int free, int paid) {
        return drive::Driver::Normalised(engine::Format(Text(formatId), free, paid));
    }
};

// 300 free coins, and 500 paid ones bought in the shop for 10 of the 50 free gems.
TEST_F(MoneyBubbleTest, FreeAndPaidInJapanese) {
    journey::PlayerFiles files;
    files.goods["COIN"] = 300;
    files.goods["GEM"] = 50;
    Launch("JA", files.Prepare());
    DRIVE(journey::CloseDailyCheck(D()));
    // The balances still read as before: what takes the tap lies under them.
    DRIVE(D().ExpectText("300"));
    DRIVE(D().ExpectText("50"));

    DRIVE(D().Tap(Target::Path("TopRightUI/CoinBalance/Hit")));
    DRIVE(D().Wait(kCoinBubble));
    EXPECT_EQ(Read(kCoinBubble), Bubble("MoneyNotification_AP", 300, 0));
    D().Frames(20);
    Shot("coins");
    // A tap on the bubble keeps it; one elsewhere closes it.
    DRIVE(D().Tap(Target::Path("TopRightUI/CoinBalance/Bubble/Frame")));
    D().Frames(5);
    EXPECT_EQ(D().NotShown(kCoinBubble), "");
    DRIVE(D().Tap(Target::Point(360, 700)));
    DRIVE(D().WaitGone(kCoinBubble));

    DRIVE(D().Tap(Target::Path("BottomUI/TabShop")));
    DRIVE(D().Wait(Target::Path("PersonalShop/Tab/Title")));
    for (int i = 0; i < 6 && !D().Blocker(Target::Path("Coins/Grid/COIN_EXCHANGE_01/Bg")).empty(); ++i) {
        DRIVE(D().Drag(Target::Point(360, 900), Target::Point(360, 400)));
        D().Frames(40);
    }
    DRIVE(D().Tap(Target::Path("Coins/Grid/COIN_EXCHANGE_01/Bg")));
    DRIVE(D().Tap(Target::Path("PopupShopBuyApCash/Frame/BtnBuy")));
    DRIVE(D().WaitGone(Target::Path("PopupShopBuyApCash")));

    DRIVE(D().Tap(Target::Path("TopRightUI/CoinBalance/Hit")));
    DRIVE(D().Wait(kCoinBubble));
    EXPECT_EQ(Read(kCoinBubble), Bubble("MoneyNotification_AP", 300, 500));
    D().Frames(20);
    Shot("coins-after-exchange");
    // A tap on the gems closes the coins' bubble and opens their own.
    DRIVE(D().Tap(Target::Path("TopRightUI/GemBalance/Hit")));
    DRIVE(D().Wait(kGemBubble));
    DRIVE(D().WaitGone(kCoinBubble));
    EXPECT_EQ(Read(kGemBubble), Bubble("MoneyNotification_Cash", 40, 0));
    D().Frames(20);
    Shot("gems");
}

}  // namespace
