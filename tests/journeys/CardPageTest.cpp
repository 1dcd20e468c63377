// The card page played by hand: a tile's actions, the card info popup, the upgrade, deck edits by
// the Use button and by press-and-hold dragging, scrolling the lists, and the deck presets.

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/journeys/PlayerFiles.h"
#include "tests/journeys/Reading.h"

namespace {

using drive::Target;

// A deck tile by position (0 .. 9), an owned-list tile by place, and their parts.
Target DeckTile(int i, const std::string& part = "") {
    return Target::Path("DeckGrid/Holder" + std::to_string(i) + "/DeckCardSlot" + part);
}
const Target kOwnedTile = Target::Path("OwnedGrid/DeckCardSlot");
const Target kFindableTile = Target::Path("FindableGrid/FindableDeckCardSlot/CardImage");
const Target kInfoPopup = Target::Path("PopupTacticCardInfo");
const Target kUpgradePopup = Target::Path("PopupCardUpgrade");
const Target kPresetBuy = Target::Path("PopupDeckPresetBuy");
const Target kAlert = Target::Path("PopupCommonAlert");
const Target kChangePanel = Target::Path("CardTable/ChangePanel");
const Target kFloatingCard = Target::Path("ChangePanel/Selected/DeckCardSlot");
Target Preset(int i, const std::string& state = "") {
    return Target::Path("Presets/Preset" + std::to_string(i) + (state.empty() ? "/Hit" : "/" + state));
}

class CardPageTest : public journey::JourneyTest {
protected:
    // Launched on `files` (each journey owns a card outside the deck), with the day's check
    // closed, on the card page with its lists laid out.
    void ToCardPage(const journey::PlayerFiles& files) {
        Launch("EN", files.Prepare());
        OpenCardPage();
    }
    void OpenCardPage() {
        DRIVE(D().Wait(Target::Path("PopupDailyCheck/Frame/BtnClose"), 30));
        DRIVE(D().Tap(Target::Path("PopupDailyCheck/Frame/BtnClose")));
        DRIVE(D().WaitGone(Target::Path("PopupDailyCheck")));
        DRIVE(D().Tap(Target::Path("BottomUI/TabCard")));
        DRIVE(D().Wait(DeckTile(0)));
        DRIVE(D().Wait(kOwnedTile));
        for (int i = 0; i < 10; ++i)
            if (engine::GameObject* tile = D().Find(DeckTile(i))) slots_[i] = tile->transform().Position();
    }

    // The card named `name` has come to rest in deck place i.
    bool Landed(int i, const std::string& name) {
        engine::GameObject* tile = D().Find(DeckTile(i));
        if (!tile || DeckCard(i) != name) return false;
        const engine::Vector3 d = tile->transform().Position() - slots_[i];
        return d.x * d.x + d.y * d.y < 1;
    }
    drive::Result WaitLanded(int i, const std::string& name) {
        return D().WaitUntil([&] { return Landed(i, name); }, 2,
                             name + " in deck place " + std::to_string(i));
    }

    std::string Read(const Target& target) { return journey::Read(D(), target); }
    std::string Read(const std::string& path) { return Read(Target::Path(path)); }
    std::string DeckCard(int i) { return Read(DeckTile(i, "/NamePlate/Name")); }
    std::string Coins() { return Read(Target::Path("TopRightUI/Coin")); }
    std::string Gems() { return Read(Target::Path("TopRightUI/Gem")); }

    // The back key closes the popup on top, and only that.
    void BackCloses(const Target& popup) {
        DRIVE(D().Back());
        DRIVE(D().WaitGone(popup));
        DRIVE(D().Wait(DeckTile(0)));
    }

private:
    std::array<engine::Vector3, 10> slots_{};
};

// A deck card and an owned card that can go up: a tap shows each tile's actions, Info opens the
// card's own form, Upgrade pays the coins and raises the level; both are kept after a relaunch.
TEST_F(CardPageTest, TileActionsInfoAndUpgrade) {
    journey::PlayerFiles files;
    files.goods["COIN"] = 350;
    files.cards["CARD_TRIPLEHIT"] = {5, 1};  // the first step needs 2 copies and 100 coins
    ToCardPage(files);
    Shot("page");
    EXPECT_EQ(Read(kOwnedTile.value + "/NamePlate/Name"), "Triple Hit");

    DRIVE(D().Tap(DeckTile(0)));
    DRIVE(D().Wait(DeckTile(0, "/SelectMode/Actions/BtnInfo")));
    Shot("deck-tile-actions");
    DRIVE(D().Tap(DeckTile(0, "/SelectMode/Actions/BtnInfo")));
    DRIVE(D().Wait(kInfoPopup));
    // A deck card without the copies for its next level: the copies, and no action.
    DRIVE(D().ExpectText("Bean Ball"));
    EXPECT_EQ(Read("PopupTacticCardInfo/Frame/NamePlate/Name"), "Bean Ball");
    DRIVE(D().ExpectText("1/2"));
    for (const char* button :
         {"UseUpgrade/BtnUse", "UseUpgrade/BtnUpgrade", "OnlyUpgrade/BtnUpgrade", "Use/BtnUse"})
        EXPECT_NE(D().NotShown(Target::Path(std::string("PopupTacticCardInfo/Frame/Buttons/") + button)), "");
    Shot("info-deck-card");
    BackCloses(kInfoPopup);

    // A tap on another tile closes the first one's actions.
    DRIVE(D().Tap(kOwnedTile));
    DRIVE(D().Wait(Target::Path(kOwnedTile.value + "/SelectMode/Actions/Unused/BtnUse")));
    DRIVE(D().Wait(Target::Path(kOwnedTile.value + "/SelectMode/Actions/BtnUpgrade")));
    EXPECT_NE(D().NotShown(DeckTile(0, "/SelectMode/Actions")), "");
    Shot("owned-tile-actions");
    DRIVE(D().Tap(Target::Path(kOwnedTile.value + "/SelectMode/Actions/BtnUpgrade")));
    DRIVE(D().Wait(Target::Path("PopupTacticCardInfo/Frame/Buttons/UseUpgrade/BtnUpgrade")));
    DRIVE(D().ExpectText("5/2"));
    DRIVE(D().ExpectText("100"));
    Shot("info-own-card");
    DRIVE(D().Tap(Target::Path("PopupTacticCardInfo/Frame/Buttons/UseUpgrade/BtnUpgrade")));
    DRIVE(D().WaitGone(kInfoPopup));
    DRIVE(D().Wait(Target::Path("PopupCardUpgrade/Frame/Bottom/BtnOK")));
    DRIVE(D().ExpectText("Level 2"));
    DRIVE(D().ExpectText("> 37%"));
    // The picture carries the card's words: its name on the banner, its cost on the mark.
    EXPECT_NE(D().SpriteOf(Target::Path("PopupCardUpgrade/Frame/CardImage")), "") << "no card picture";
    EXPECT_EQ(Read("PopupCardUpgrade/Frame/NamePlate/Name"), "Triple Hit");
    EXPECT_EQ(Read("PopupCardUpgrade/Frame/CostBg/Cost"), "6");
    EXPECT_EQ(Coins(), "250");
    Shot("upgraded");
    BackCloses(kUpgradePopup);

    // The tile counts the copies toward level 3: 5 owned, 2 of them for level 2, 4 needed.
    EXPECT_EQ(Read(kOwnedTile.value + "/Lv"), "Lv.2");
    EXPECT_EQ(Read(kOwnedTile.value + "/LvSwitch/noMaxLv/Count"), "3/4");
    Shot("tile-after-upgrade");

    Relaunch();
    OpenCardPage();
    EXPECT_EQ(Coins(), "250");
    EXPECT_EQ(Read(kOwnedTile.value + "/Lv"), "Lv.2");
    EXPECT_EQ(Read(kOwnedTile.value + "/LvSwitch/noMaxLv/Count"), "3/4");
    Shot("after-relaunch");
}

// Too few coins: the alert, and nothing spent.
TEST_F(CardPageTest, UpgradeWithoutTheCoins) {
    journey::PlayerFiles files;
    files.goods["COIN"] = 99;
    files.cards["CARD_TRIPLEHIT"] = {2, 1};
    ToCardPage(files);
    DRIVE(D().Tap(kOwnedTile));
    DRIVE(D().Tap(Target::Path(kOwnedTile.value + "/SelectMode/Actions/BtnUpgrade")));
    DRIVE(D().Tap(Target::Path("PopupTacticCardInfo/Frame/Buttons/UseUpgrade/BtnUpgrade")));
    DRIVE(D().Wait(kAlert));
    DRIVE(D().ExpectText("Not enough coins."));
    Shot("not-enough-coins");
    BackCloses(kAlert);
    EXPECT_EQ(Coins(), "99");
    EXPECT_EQ(Read(kOwnedTile.value + "/Lv"), "Lv.1");
}

// The Use button takes a card to place: the deck stays in view, a tap on a deck card puts it
// there. A card held for half a second is dragged onto a deck card, and two deck cards trade
// places the same way.
TEST_F(CardPageTest, EditTheDeckByUseAndByHoldAndDrag) {
    journey::PlayerFiles files;
    files.cards["CARD_TRIPLEHIT"] = {1, 1};
    ToCardPage(files);
    ASSERT_EQ(DeckCard(2), "Curveball");

    DRIVE(D().Tap(kOwnedTile));
    DRIVE(D().Tap(Target::Path(kOwnedTile.value + "/SelectMode/Actions/Unused/BtnUse")));
    DRIVE(D().Wait(kFloatingCard));
    DRIVE(D().Wait(DeckTile(2)));
    Shot("change-mode");
    DRIVE(D().ExpectText("Choose the deck card to replace."));
    // The back key leaves the placing and changes nothing.
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kChangePanel));
    EXPECT_EQ(DeckCard(2), "Curveball");

    // Use from the card info popup, then a tap on the third deck card.
    DRIVE(D().Tap(kOwnedTile));
    DRIVE(D().Tap(Target::Path(kOwnedTile.value + "/SelectMode/Actions/BtnInfo")));
    DRIVE(D().Tap(Target::Path("PopupTacticCardInfo/Frame/Buttons/Use/BtnUse")));
    DRIVE(D().WaitGone(kInfoPopup));
    DRIVE(D().Wait(kFloatingCard));
    DRIVE(D().Tap(DeckTile(2)));
    DRIVE(D().WaitGone(kChangePanel));
    DRIVE(WaitLanded(2, "Triple Hit"));
    DRIVE(D().WaitUntil([&] { return Read(kOwnedTile.value + "/NamePlate/Name") == "Curveball"; }, 2,
                        "Curveball in the owned list"));
    Shot("replaced-by-use");

    // The floating card can be dragged onto a deck card as well.
    DRIVE(D().Tap(kOwnedTile));
    DRIVE(D().Tap(Target::Path(kOwnedTile.value + "/SelectMode/Actions/Unused/BtnUse")));
    DRIVE(D().Wait(kFloatingCard));
    DRIVE(D().Drag(kFloatingCard, DeckTile(7)));
    DRIVE(D().WaitGone(kChangePanel));
    DRIVE(WaitLanded(7, "Curveball"));
    DRIVE(D().WaitUntil([&] { return Read(kOwnedTile.value + "/NamePlate/Name") == "Double Hit"; }, 2,
                        "Double Hit in the owned list"));

    // Held half a second, an owned card dropped on a deck card takes its place.
    DRIVE(D().Drag(kOwnedTile, DeckTile(5), 0.5));
    DRIVE(WaitLanded(5, "Double Hit"));
    DRIVE(D().WaitUntil([&] { return Read(kOwnedTile.value + "/NamePlate/Name") == "Hit"; }, 2,
                        "Hit in the owned list"));
    Shot("replaced-by-drag");

    // Two deck cards trade places.
    DRIVE(D().Drag(DeckTile(0), DeckTile(4), 0.5));
    DRIVE(WaitLanded(0, "Double Play"));
    DRIVE(WaitLanded(4, "Bean Ball"));
    // Dropped where there is no card, a deck card flies back.
    DRIVE(D().Drag(DeckTile(1), Target::Path("DeckInfo/Bg"), 0.5));
    DRIVE(WaitLanded(1, "Max Pitch"));
    Shot("swapped");

    // The edited deck is what the game saved.
    Relaunch();
    OpenCardPage();
    EXPECT_EQ(DeckCard(0), "Double Play");
    EXPECT_EQ(DeckCard(2), "Triple Hit");
    EXPECT_EQ(DeckCard(4), "Bean Ball");
    EXPECT_EQ(DeckCard(5), "Double Hit");
    EXPECT_EQ(DeckCard(7), "Curveball");
}

// A swipe over a tile scrolls the page: the cards to find come into view; a tap on one shows it.
TEST_F(CardPageTest, ScrollTheListsByDraggingATile) {
    journey::PlayerFiles files;
    for (const char* code : {"CARD_TRIPLEHIT", "CARD_CONTACT", "CARD_BUNT", "CARD_SLIDER", "CARD_SINKER"})
        files.cards[code] = {1, 1};
    ToCardPage(files);
    EXPECT_NE(D().Blocker(kFindableTile), "");
    DRIVE(D().Drag(kOwnedTile, Target::Point(100, 400)));
    DRIVE(D().WaitUntil([&] { return D().Blocker(kFindableTile).empty(); }, 3, "a card to find in view"));
    // The swipe neither took the card nor opened its actions.
    EXPECT_EQ(D().NotShown(kOwnedTile), "");
    EXPECT_NE(D().NotShown(Target::Path(kOwnedTile.value + "/SelectMode/Actions")), "");
    Shot("scrolled");
    DRIVE(D().Tap(kFindableTile));
    DRIVE(D().Wait(kInfoPopup));
    Shot("findable-info");
    DRIVE(D().Back());
    DRIVE(D().WaitGone(kInfoPopup));
    DRIVE(D().Drag(kOwnedTile, Target::Point(360, 1100)));
    DRIVE(D().WaitUntil([&] { return D().Blocker(DeckTile(0)).empty(); }, 3, "the deck back in view"));
}

// Presets keep decks of their own; a locked one is bought with gems.
TEST_F(CardPageTest, SwitchAndBuyDeckPresets) {
    journey::PlayerFiles files;
    files.cards["CARD_TRIPLEHIT"] = {1, 1};
    ToCardPage(files);
    EXPECT_EQ(Gems(), "50");

    // The second preset gets Triple Hit in place of its third card.
    DRIVE(D().Tap(Preset(1)));
    DRIVE(D().Wait(Preset(1, "selected/On")));
    DRIVE(D().Tap(kOwnedTile));
    DRIVE(D().Tap(Target::Path(kOwnedTile.value + "/SelectMode/Actions/Unused/BtnUse")));
    DRIVE(D().Wait(kFloatingCard));
    DRIVE(D().Tap(DeckTile(2)));
    DRIVE(WaitLanded(2, "Triple Hit"));
    Shot("preset-2");
    DRIVE(D().Tap(Preset(0)));
    DRIVE(D().Wait(Preset(0, "selected/On")));
    DRIVE(D().WaitUntil([&] { return DeckCard(2) == "Curveball"; }, 2, "preset 1 unchanged"));
    DRIVE(D().Tap(Preset(1)));
    DRIVE(D().WaitUntil([&] { return DeckCard(2) == "Triple Hit"; }, 2, "preset 2 again"));

    // The third preset costs 50 gems; the back key leaves without buying.
    DRIVE(D().Tap(Preset(2)));
    DRIVE(D().Wait(kPresetBuy));
    DRIVE(D().ExpectText("Unlock a new deck preset?"));
    EXPECT_EQ(Read(Target::Path("PopupDeckPresetBuy/Frame/Price")), "50");
    Shot("preset-buy");
    BackCloses(kPresetBuy);
    EXPECT_EQ(Gems(), "50");
    DRIVE(D().Tap(Preset(2)));
    DRIVE(D().Tap(Target::Path("PopupDeckPresetBuy/Frame/BtnBuy")));
    DRIVE(D().Wait(kAlert));
    DRIVE(D().ExpectText("New deck preset unlocked!"));
    Shot("preset-bought");
    DRIVE(D().Tap(Target::Path("PopupCommonAlert/Frame/BtnOK")));
    DRIVE(D().WaitGone(kAlert));
    EXPECT_EQ(Gems(), "0");
    DRIVE(D().Wait(Preset(2, "unlock/Off")));
    DRIVE(D().Wait(Preset(1, "selected/On")));

    // The fourth costs 100, more than is left.
    DRIVE(D().Tap(Preset(3)));
    DRIVE(D().Wait(kPresetBuy));
    EXPECT_EQ(Read(Target::Path("PopupDeckPresetBuy/Frame/Price")), "100");
    DRIVE(D().Tap(Target::Path("PopupDeckPresetBuy/Frame/BtnBuy")));
    DRIVE(D().Wait(kAlert));
    DRIVE(D().ExpectText("Not enough gems."));
    Shot("not-enough-gems");
    BackCloses(kAlert);
    DRIVE(D().Wait(Preset(3, "lock/Lock")));

    // The new preset is selected like the others.
    DRIVE(D().Tap(Preset(2)));
    DRIVE(D().Wait(Preset(2, "selected/On")));
    EXPECT_EQ(DeckCard(2), "Curveball");
}

}  // namespace
