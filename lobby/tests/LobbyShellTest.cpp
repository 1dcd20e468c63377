/*
 * Checks how the lobby shell switches pages, lights tabs and badges, answers the back key, redraws
 * the status bar and shifts for the notch. The fixture starts the lobby and puts recording fakes
 * behind the card, shop and league page references, while the page objects that get parked and
 * shown stay the scene's own. A typical test presses a control, steps the engine so that delayed
 * work can finish, then reads the shell's state and the fakes' counters. Rows of one table share a
 * single lobby, so the rows that press controls go back home and clear the counters they read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScreenManager.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "lobby/home/UIHome.h"
#include "lobby/home/UIPlay.h"
#include "lobby/shell/LobbyPage.h"
#include "lobby/shell/NotiManager.h"
#include "lobby/shell/PanelBottomBar.h"
#include "lobby/shell/StatusBar.h"
#include "lobby/shell/UILobby.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupManager.h"
#include "ui/TibSwitch.h"

namespace {

// A page that records what the shell asks of it.
class FakePage : public LobbyPage {
public:
    // Tests set this to put the card page in change mode; SetSelectMode clears it, which is how a
    // test sees that the shell left the mode.
    bool changeMode = false;
    int setInfo = 0, resetUI = 0, rebuildShop = 0, backKey = 0;
    void SetInfo() override { ++setInfo; }
    void ResetUI() override { ++resetUI; }
    void RebuildShop() override { ++rebuildShop; }
    void KeyBackClicked() override { ++backKey; }
    bool IsChangeMode() const override { return changeMode; }
    void SetSelectMode() override { changeMode = false; }
};

class LobbyShellTest : public matchtest::MatchTest {
protected:
    // StartInLobby has to come first: the fakes are created as children of the live lobby object
    // and then assigned to its page fields.
    void SetUp() override {
        StartInLobby();
        lobby = UILobby::Instance();
        auto add = [&](const char* name) {
            return engine::GameObject::Create(name, lobby->gameObject())->AddComponent<FakePage>();
        };
        card = add("FakeCard");
        shop = add("FakeShop");
        league = add("FakeLeague");
        // Calls made through these fields now reach the fakes. _listGoContent is untouched, so
        // ShownPage still looks at the real page objects.
        lobby->_uiCard = card;
        lobby->_uiShop = shop;
        lobby->_uiLeague = league;
    }
    PanelBottomBar* Bar() const { return lobby->_PanelBottomBar.get(); }
    // Gives the name of the first tab whose switch stands at "click", or an empty string when none
    // does.
    std::string Highlighted() const {
        for (auto [tab, name] : {std::pair{LobbyStatus::Home, "Home"},
                                 {LobbyStatus::Card, "Card"},
                                 {LobbyStatus::Shop, "Shop"},
                                 {LobbyStatus::Play, "Play"},
                                 {LobbyStatus::League, "League"}})
            if (Bar()->TabSwitch(tab)->GetCase() == "click") return name;
        return "";
    }
    // The page parked at the origin; -1 when none is.
    int ShownPage() const {
        for (std::size_t i = 0; i < lobby->_listGoContent.size(); ++i)
            if (lobby->_listGoContent[i]->transform().LocalPosition().z == 0) return static_cast<int>(i);
        return -1;
    }
    // A name that matches no branch presses nothing, and "plus" goes through the status bar
    // instead of the lobby passed in.
    static void Press(UILobby* l, const std::string& control) {
        if (control == "home") l->OnClickBackHome();
        if (control == "card") l->OnClickCard();
        if (control == "shop") l->OnClickShop();
        if (control == "play") l->OnClickPlay();
        if (control == "league") l->OpenPageLeague();
        if (control == "plus") StatusBar::Instance()->OnClickPlusAP();
    }

    UILobby* lobby = nullptr;
    FakePage *card = nullptr, *shop = nullptr, *league = nullptr;
};

TEST_F(LobbyShellTest, OpensOnTheHomePageWithItsTabLitAndTheCloseBarHidden) {
    EXPECT_EQ(lobby->ContentPage(), CONTENT_PAGE::HOME);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(Highlighted(), "Home");
    EXPECT_FALSE(lobby->_goBottomCloseBar->ActiveSelf());
    // Hidden pages are parked, not switched off.
    EXPECT_TRUE(lobby->_listGoContent[3]->ActiveSelf());
    // ShownPage depends on this distance: a page counts as shown only at z 0.
    EXPECT_EQ(lobby->_listGoContent[3]->transform().LocalPosition().z, 10000);
}

TEST_F(LobbyShellTest, TabsSwitchPagesAndChangeModeOnlyLeavesChangeMode) {
    struct Row {
        const char* name;
        const char* before;  // the tab pressed first ("" for none)
        bool changeMode;
        const char* control;
        CONTENT_PAGE page;
        const char* lit;
        // Counted from before the first press, so the shop tab pressed twice still gives 1: the
        // second press on the open page rebuilds nothing.
        int shopRebuilds;
    };
    // The plus button opens the shop without moving the highlight, so page and lit tab differ in
    // that row. In change mode a press on home, shop or play is used up by leaving the mode, and
    // the card page stays.
    const Row rows[] = {
        {"card tab", "", false, "card", CONTENT_PAGE::CARD, "Card", 0},
        {"play tab", "", false, "play", CONTENT_PAGE::PLAY, "Play", 0},
        {"league tab", "", false, "league", CONTENT_PAGE::LEAGUE, "League", 0},
        {"shop tab", "", false, "shop", CONTENT_PAGE::SHOP, "Shop", 1},
        {"shop tab on the shop page", "shop", false, "shop", CONTENT_PAGE::SHOP, "Shop", 1},
        {"plus button keeps the tab", "play", false, "plus", CONTENT_PAGE::SHOP, "Play", 1},
        {"home tab in change mode", "card", true, "home", CONTENT_PAGE::CARD, "Card", 0},
        {"shop tab in change mode", "card", true, "shop", CONTENT_PAGE::CARD, "Card", 0},
        {"play tab in change mode", "card", true, "play", CONTENT_PAGE::CARD, "Card", 0},
        {"league tab in change mode", "card", true, "league", CONTENT_PAGE::LEAGUE, "League", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lobby->OnClickBackHome();
        engine.Step(1, 0.125);
        shop->rebuildShop = 0;
        if (*row.before) Press(lobby, row.before);
        // Lets the first page finish opening before change mode is set on it.
        engine.Step(2, 0.125);
        card->changeMode = row.changeMode;
        Press(lobby, row.control);
        engine.Step(2, 0.125);
        EXPECT_EQ(lobby->ContentPage(), row.page);
        EXPECT_EQ(ShownPage(), static_cast<int>(row.page));
        EXPECT_EQ(Highlighted(), row.lit);
        EXPECT_EQ(shop->rebuildShop, row.shopRebuilds);
        // The league tab switches pages at once and leaves the card page's mode alone.
        EXPECT_EQ(card->changeMode, row.changeMode && std::string(row.control) == "league");
        // Only the league row ends with the flag still set. Cleared here, it can't carry over into
        // a following row, where a home press on the card page would just leave the mode.
        card->changeMode = false;
        // Home is treated differently from page 3 in the first test: besides being moved away, it
        // is switched off while another page shows.
        EXPECT_EQ(lobby->_listGoContent[0]->ActiveSelf(), row.page == CONTENT_PAGE::HOME);
    }
}

TEST_F(LobbyShellTest, TheShopPageShowsOnlyAfterTheSaveAndTheFill) {
    lobby->OnClickShop();
    EXPECT_EQ(lobby->ContentPage(), CONTENT_PAGE::SHOP);
    // The page value changes at the click, but home stays in view until the later frames have
    // filled the shop.
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(shop->setInfo, 0);
    engine.Step(2, 0.125);
    EXPECT_EQ(shop->rebuildShop, 1);
    EXPECT_EQ(shop->setInfo, 1);
    EXPECT_EQ(ShownPage(), 2);
}

TEST_F(LobbyShellTest, BackKeyByPage) {
    struct Row {
        const char* name;
        const char* control;
        bool carouselOpen;
        CONTENT_PAGE after;
        bool confirms;
        bool carouselAfter;
        int cardBackKeys;
    };
    const Row rows[] = {
        {"home asks before quitting", "home", false, CONTENT_PAGE::HOME, true, false, 0},
        {"home with the carousel closes it only", "home", true, CONTENT_PAGE::HOME, false, false, 0},
        {"shop goes home", "shop", false, CONTENT_PAGE::HOME, false, false, 0},
        {"play goes home", "play", false, CONTENT_PAGE::HOME, false, false, 0},
        {"card asks the card page", "card", false, CONTENT_PAGE::CARD, false, false, 1},
        {"league does nothing", "league", false, CONTENT_PAGE::LEAGUE, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A confirm popup left by an earlier row would still be topmost and count for this one.
        PopupManager::Instance()->RemoveAll();
        lobby->OnClickBackHome();
        Press(lobby, row.control);
        engine.Step(2, 0.125);
        card->backKey = 0;
        if (row.carouselOpen) lobby->UIHome->SetStadiumSelectPopup();
        lobby->KeyBackClicked();
        engine.Step(1, 0.125);
        EXPECT_EQ(lobby->ContentPage(), row.after);
        // A popup of another type casts to null just as a null pointer does, so both read as no
        // confirm.
        EXPECT_EQ(dynamic_cast<PopupCommonConfirm*>(PopupManager::Instance()->GetTopMost()) != nullptr,
                  row.confirms);
        EXPECT_EQ(lobby->UIHome->IsStadiumSelectActive(), row.carouselAfter);
        EXPECT_EQ(card->backKey, row.cardBackKeys);
    }
}

TEST_F(LobbyShellTest, GaugeFill) {
    const std::vector<int> prices{2, 3, 4, 5, 10, 20, 30, 40, 50};
    struct Row {
        int level, exp;
        std::vector<int> prices;
        float fill;
    };
    // The expected fills fit exp counted from level 1, with each price leading to the next level.
    // Level 3 has used up 2 + 3 = 5, so exp 7 leaves 2 of the next price 4, which is 0.5. Level 10
    // is past all nine prices and reads full; a zero price and level 0 read empty instead of
    // dividing by zero or indexing before the list.
    const Row rows[] = {
        {3, 7, prices, 0.5f},    {1, 0, prices, 0.0f}, {10, 0, prices, 1.0f},
        {2, 4, {2, 0, 4}, 0.0f}, {0, 0, prices, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_FLOAT_EQ(StatusBar::GaugeFill(row.level, row.exp, row.prices), row.fill);
    }
}

TEST_F(LobbyShellTest, ReDrawTouchesCoinsAndGemsOnlyWhenTheyChanged) {
    auto* bar = StatusBar::Instance();
    auto* inventory = LocalInventory::Instance();
    // No formatted amount can produce this text, so a label that still shows it was not written
    // to.
    bar->_lbCoin->SetText("marker");
    bar->_lbGem->SetText("marker");
    bar->_lbTrophy->SetText("marker");
    bar->ReDraw();
    EXPECT_EQ(bar->_lbCoin->Text(), "marker");
    EXPECT_EQ(bar->_lbGem->Text(), "marker");
    EXPECT_NE(bar->_lbTrophy->Text(), "marker");
    inventory->SetLocalData_GOOD("COIN", 12345, true);
    // The save alone brings the new amount to the label, with no ReDraw call here. The gems did
    // not change, so their marker survives.
    inventory->SaveInventory(false);
    EXPECT_EQ(bar->_lbCoin->Text(), "12,345");
    EXPECT_EQ(bar->_lbGem->Text(), "marker");
    // The fly-in counts the label up; the stored amount is the caller's.
    bar->AddCoin(5);
    EXPECT_EQ(bar->_lbCoin->Text(), "12,350");
    EXPECT_EQ(inventory->GetDataInt("COIN"), 12345);
}

TEST_F(LobbyShellTest, BadgesLightFromSavedDataAndOnlyTheShopKeepsItsDotOnClick) {
    auto* inventory = LocalInventory::Instance();
    int pending = 0;
    for (LocalData* record : inventory->GetDatasOfType(LOCALDATA_TYPE::CARD)) {
        auto* c = dynamic_cast<LocalData_CARD*>(record);
        c->isNoti = pending < 2;
        c->isSkipNoti = false;
        ++pending;
    }
    inventory->GetDataAs<LocalData_TICKET>("PersonalRewardSlotStatus")->nowTicketCount = 0;
    auto* bar = Bar();
    // Init only switches dots on, so a dot left lit from the lobby's start would make the checks
    // below pass without it.
    for (auto tab : {LobbyStatus::Card, LobbyStatus::Shop}) bar->NotiEnable(tab, false);
    NotiManager::Instance()->Init();
    EXPECT_TRUE(bar->Dot(LobbyStatus::Card)->ActiveSelf());
    EXPECT_TRUE(bar->Dot(LobbyStatus::Shop)->ActiveSelf());

    bar->ChangeCase(LobbyStatus::Shop);
    EXPECT_TRUE(bar->Dot(LobbyStatus::Shop)->ActiveSelf());
    bar->ChangeCase(LobbyStatus::Card);
    EXPECT_FALSE(bar->Dot(LobbyStatus::Card)->ActiveSelf());

    // Once the cards are marked as skipped they no longer light the dot. It is switched off by
    // hand before Init, so that only Init could bring it back.
    NotiManager::Instance()->OnCardSkipNoti();
    bar->NotiEnable(LobbyStatus::Card, false);
    NotiManager::Instance()->Init();
    EXPECT_FALSE(bar->Dot(LobbyStatus::Card)->ActiveSelf());
    // Init never hides a dot.
    EXPECT_TRUE(bar->Dot(LobbyStatus::Shop)->ActiveSelf());
}

TEST_F(LobbyShellTest, NotchMovesAreRelativeToWhereTheBarsStand) {
    auto* screen = ScreenManager::Instance();
    ASSERT_NE(screen, nullptr);
    // An odd size shows the rounding: half of 41 is 20.5, and the centre group moves down by 20.
    screen->NotchTopSize = 41;
    screen->NotchBottomSize = 50;
    auto* home = lobby->UIHome.get();
    struct Row {
        const char* name;
        engine::GameObject* group;
        float dy;
    };
    const Row rows[] = {
        {"top bar", lobby->_goTopUI.get(), -41},
        {"top left", lobby->_goTopLeftUI.get(), -41},
        {"bottom bar", lobby->_goBottomUI.get(), 50},
        {"home top menu", home->_goTopMenuUI.get(), -41},
        {"home centre, half the top rounded down", home->_goCenterMenuUI.get(), -20},
        {"home bottom", home->_goBottomUI.get(), 50},
        {"play top menu", lobby->_uiPlay->_goTopMenuUI.get(), -41},
    };
    std::vector<float> before;
    // The heights must be read before the reposition, because each expected value is the old
    // height plus dy, not a fixed position.
    for (const auto& row : rows) before.push_back(row.group->transform().LocalPosition().y);
    lobby->RepositionUINotch();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_FLOAT_EQ(rows[i].group->transform().LocalPosition().y, before[i] + rows[i].dy);
    }
}

}  // namespace
