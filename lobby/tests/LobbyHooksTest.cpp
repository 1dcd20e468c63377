#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/LocalTimeManager.h"
#include "data/LOCALDATA_TYPE.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "data/LocalMetaData_EXCHANGE.h"
#include "engine/DateTime.h"
#include "engine/WallClock.h"
#include "engine/gui/Sprite.h"
#include "league/LeagueManager.h"
#include "league/UILeague.h"
#include "lobby/CardSlot.h"
#include "lobby/HomeplateRewardSlot.h"
#include "lobby/LocalPersonalShop.h"
#include "lobby/PanelBottomBar.h"
#include "lobby/PopupDailyCheck.h"
#include "lobby/PopupHobbyBoxes.h"
#include "lobby/PopupProfile.h"
#include "lobby/RandomPopupManager.h"
#include "lobby/RewardFlyIn.h"
#include "lobby/ShopRewardEffect.h"
#include "lobby/StatusBar.h"
#include "lobby/UICard.h"
#include "lobby/UILobby.h"
#include "lobby/UIPlay.h"
#include "lobby/UIShop.h"
#include "lobby/tests/CardShopFixture.h"
#include "match/GameFinishResult.h"
#include "match/GamePlayManager.h"
#include "match/PopupFriendMatch.h"
#include "match/PopupGameOver.h"
#include "match/PopupMatch.h"
#include "match/net/SCMatchSucess.h"
#include "match/net/SCPlayResult.h"

namespace {

using cardshoptest::CardShopTest;
using engine::DateTime;

class LobbyHooksTest : public CardShopTest {
protected:
    void TearDown() override {
        engine::WallClock::Reset();
        RandomPopupManager::SetRandom(nullptr);
        RewardFlyIn::fly = nullptr;
        CardShopTest::TearDown();
    }
    static LocalData_TICKET* Ticket(const std::string& key) {
        return Inventory()->GetDataAs<LocalData_TICKET>(key);
    }
};

// The local-time manager's daily boundaries reach the lobby's own records: the personal shop's day
// (and the shop tab's badge) at 17:00, the hobby box's count of the day at midnight.
TEST_F(LobbyHooksTest, TheDailyResetsReachThePersonalShopAndTheHobbyBox) {
    auto* lobby = UILobby::Instance();
    auto badge = [&] { return lobby->_PanelBottomBar->_ShopNoti->ActiveSelf(); };
    struct Case {
        const char* name;
        DateTime old, now;
        bool shop, hobby;
    };
    const std::vector<Case> cases = {
        {"17:00 crossed", DateTime(2026, 3, 10, 16, 30), DateTime(2026, 3, 10, 17, 5), true, false},
        {"midnight crossed", DateTime(2026, 3, 10, 18, 0), DateTime(2026, 3, 11, 9, 0), false, true},
        {"neither", DateTime(2026, 3, 11, 9, 0), DateTime(2026, 3, 11, 10, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lobby->SetNotiEnable(LobbyStatus::Shop, false);
        Ticket("PersonalShopBuyed_0")->UseTicket();
        Ticket("PersonalShopReseted")->UseTicket();
        Inventory()->GetDataAs<LocalData_TEXT>("PersonalRewardSlotItemId")->EditValue("GEM");
        SetGood(RandomPopupManager::HobbyBoxAppearanceOverlayCount, 3);
        Inventory()->EditLocalData("QuitTime", LocalTimeManager::GetText(c.old), LOCALDATA_TYPE::TEXT);
        engine::WallClock::SetLocalOffset(0);
        engine::WallClock::SetFixed(c.now);
        engine.Step(8, 0.125);  // one tick of the manager's second

        EXPECT_EQ(Ticket("PersonalShopBuyed_0")->UseableTicket(), c.shop);
        EXPECT_EQ(Ticket("PersonalShopReseted")->UseableTicket(), c.shop);
        EXPECT_EQ(Inventory()->GetDataText("PersonalRewardSlotItemId").empty(), c.shop);
        EXPECT_EQ(badge(), c.shop) << "the shop tab's badge";
        EXPECT_EQ(Saved(RandomPopupManager::HobbyBoxAppearanceOverlayCount), c.hobby ? 0 : 3);
    }
}

// OK on the game-over popup opens the hobby board when the day's draw offers it; the board's close
// is the way back to the lobby. Without an offer (and no ad service) the popup goes back by itself.
TEST_F(LobbyHooksTest, TheGameOverOkOpensTheHobbyBoardWhenOffered) {
    struct Case {
        const char* name;
        int shownToday;
        int draw;
        bool board;
    };
    const std::vector<Case> cases = {
        {"the day's first is always offered", 0, 99, true},
        {"a later one that misses", 2, 50, false},
        {"a later one that hits", 2, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
        GlobalData::Instance()->SetMatchSuccess(std::make_shared<match::net::SCMatchSucess>());
        match::net::SCPlayResult last;
        last.IsGameEnd = true;
        GamePlayManager::Instance()->SetPlayResultMsg(last);
        auto* popup = PopupGameOver::Create(GameFinishResult(), false, false, true, false);
        ASSERT_NE(popup, nullptr);
        SetGood(RandomPopupManager::HobbyBoxAppearanceOverlayCount, c.shownToday);
        SetGood(RandomPopupManager::HobbyBoxFailCount, 0);
        RandomPopupManager::SetRandom([&] { return c.draw; });

        popup->OnClickOk();
        auto* board = Top<PopupHobbyBoxes>();
        EXPECT_EQ(board != nullptr, c.board);
        EXPECT_EQ(Saved(RandomPopupManager::HobbyBoxAppearanceOverlayCount), c.shownToday + 1);
        if (board) {
            EXPECT_FALSE(popup->IsSync()) << "the way back waits for the board";
            board->OnClickClose();
        }
        EXPECT_TRUE(popup->IsSync());
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
    }
}

// The lobby's pages are the card, shop and league screens: each tab fills its own, and the back
// key on the card page goes home unless it leaves the deck edit.
TEST_F(LobbyHooksTest, TheTabsOpenTheCardShopAndLeagueScreens) {
    auto* lobby = UILobby::Instance();
    auto* card = dynamic_cast<UICard*>(lobby->_uiCard.get());
    auto* shop = dynamic_cast<UIShop*>(lobby->_uiShop.get());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(dynamic_cast<UILeague*>(lobby->_uiLeague.get()), nullptr);
    EXPECT_EQ(LeagueManager::Instance()->_UILeague.get(), lobby->_uiLeague.get());

    lobby->OnClickCard();
    engine.Step(1, 0.125);
    EXPECT_EQ(lobby->ContentPage(), CONTENT_PAGE::CARD);
    EXPECT_EQ(card->DeckTiles().size(), DeckCodes().size()) << "the selected deck's tiles";
    lobby->KeyBackClicked();
    EXPECT_EQ(lobby->ContentPage(), CONTENT_PAGE::HOME) << "the back key on the card page";

    lobby->OnClickShop();
    engine.Step(2, 0.125);
    EXPECT_EQ(lobby->ContentPage(), CONTENT_PAGE::SHOP);
    EXPECT_FALSE(shop->_shop.shopItems.empty()) << "the shop's shelves from the SHOP table";
}

// Rewards already granted fly to their icon on the status bar: five coin or three gem tokens.
TEST_F(LobbyHooksTest, AGrantedRewardFliesToItsStatusBarIcon) {
    std::vector<RewardFlyIn::Flight> flights;
    RewardFlyIn::fly = [&](RewardFlyIn::Flight f) { flights.push_back(std::move(f)); };
    auto* bar = StatusBar::Instance();
    auto* from = Build(HomeplateRewardSlot::kTemplate);
    struct Case {
        const char* code;
        int tokens;  // 0: nothing flies
        engine::GameObject* to;
    };
    const std::vector<Case> cases = {
        {"COIN", 5, bar->SprCoin()->gameObject()},
        {"GEM", 3, bar->SprGem()->gameObject()},
        {"CARD_01", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        flights.clear();
        ShopRewardEffect::Play(c.code, 100, from);
        ASSERT_EQ(flights.size(), c.tokens ? 1u : 0u);
        if (!c.tokens) continue;
        EXPECT_EQ(flights[0].count, c.tokens);
        EXPECT_EQ(flights[0].from, from);
        EXPECT_EQ(flights[0].to, c.to);
    }
}

// Back from a match, the new homeplates land in the home page's gauge one by one, and the running
// league (only while it runs) gets its share.
TEST_F(LobbyHooksTest, NewHomeplatesFillTheHomeGaugeAndTheRunningLeague) {
    auto* lobby = UILobby::Instance();
    auto* slot = lobby->UIHome->gameObject()->GetComponentInChildren<HomeplateRewardSlot>(true);
    ASSERT_NE(slot, nullptr) << "the home page holds the homeplate gauge";
    struct Case {
        const char* name;
        double startedDaysAgo;  // negative: no league
        int grade;
        int leagueShare;
    };
    const std::vector<Case> cases = {
        {"no league", -1, 0, 0},
        {"running", 1, 0, 3},
        {"grade 0 ended after 3 days", 3.5, 0, 0},
        {"grade 4 still runs on day 6", 6, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGood("HOMEPLATE", 2);
        SetGood("League_Homeplate", 0);
        SetGood("League_Grade", c.grade);
        const engine::DateTime now = engine::WallClock::LocalNow();
        Inventory()
            ->GetDataAs<LocalData_TEXT>("League_StartTime")
            ->EditValue(c.startedDaysAgo < 0 ? "" : LeagueManager::DateText(now.AddDays(-c.startedDaysAgo)));
        GlobalData::Instance()->NewHomeplateCount = 3;
        lobby->OnClickBackHome();
        engine.Step(1, 0.125);
        EXPECT_EQ(Saved("HOMEPLATE"), 5);
        EXPECT_EQ(slot->currentNum, 5);
        EXPECT_EQ(Saved("League_Homeplate"), c.leagueShare);
    }
}

// The play buttons open the popups that wait for a match: each registers itself on the home page
// and the search starts.
TEST_F(LobbyHooksTest, ThePlayButtonsOpenTheWaitingPopups) {
    auto* lobby = UILobby::Instance();
    auto* home = lobby->UIHome.get();
    struct Case {
        const char* name;
        std::function<void()> press;
        bool friendMatch;
    };
    const std::vector<Case> cases = {
        {"the home page's play ball", [&] { home->OnClickPlay(); }, false},
        {"the play page's friend match", [&] { lobby->_uiPlay->OnClickFriendMatchStart(); }, true},
        {"the league page's friend match",
         [&] { dynamic_cast<UILeague*>(lobby->_uiLeague.get())->OnClickFriendMatchStart(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        SetGood("COIN", 100000);
        c.press();
        if (c.friendMatch) {
            ASSERT_NE(Top<PopupFriendMatch>(), nullptr);
            EXPECT_EQ(home->_PopupFriendMatch.get(), Top<PopupFriendMatch>());
        } else {
            ASSERT_NE(Top<PopupMatch>(), nullptr);
            EXPECT_EQ(home->PopupMatch.get(), Top<PopupMatch>());
            EXPECT_EQ(matchmaking->starts.size(), 1u) << "the search starts";
        }
    }
    EXPECT_FALSE(log.Contains("must be a child of Switch"));
}

// Every screen and slot the wiring puts on show builds whole: no switch without its cases.
TEST_F(LobbyHooksTest, TheWiredScreensBuildWithoutBrokenSwitches) {
    auto* lobby = UILobby::Instance();
    SetGood("DailyCheck_1_CheckedCount", 0);
    SetGood("DailyCheck_1_ElapsedCount", 1);
    ASSERT_NE(PopupDailyCheck::Create(true, true), nullptr);
    lobby->OnClickCard();
    lobby->OnClickShop();
    lobby->OpenPageLeague();
    lobby->OnClickBackHome();
    engine.Step(4, 0.125);
    for (const auto& line : log.All())
        EXPECT_EQ(line.find("must be a child of Switch"), std::string::npos) << line;
}

// Gems paid for an exchange are reported to analytics, once per gem line.
TEST_F(LobbyHooksTest, GemsPaidForAnExchangeAreReported) {
    LocalMetaData_EXCHANGE exchange;
    exchange.giveList = {{"GEM", 10}, {"COIN", 5}};
    SetGood("GEM", 30);
    SetGood("COIN", 30);
    analytics.clear();
    ASSERT_TRUE(Inventory()->PaidGiveList(exchange));
    std::vector<std::string> spent;
    for (const auto& e : analytics)
        if (e.tag == "spend_virtual_currency")
            for (const auto& [name, value] : e.parameters) spent.push_back(name + "=" + value);
    EXPECT_EQ(spent, (std::vector<std::string>{"gemCount=10"}));
}

// The profile's deck tiles are the card page's own tiles, each at the card's saved level.
TEST_F(LobbyHooksTest, TheProfileShowsTheDeckAtItsLevels) {
    const auto codes = DeckCodes();
    ASSERT_FALSE(codes.empty());
    for (std::size_t i = 0; i < codes.size(); ++i) SetCard(codes[i], 1, 1 + static_cast<int>(i % 3));
    auto* popup = PopupProfile::Create(false, true);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_listCardSlot.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        auto* tile = popup->_listCardSlot[i]->GetComponent<CardSlot>();
        ASSERT_NE(tile, nullptr) << "a card tile";
        EXPECT_EQ(tile->_deckUnit.assetCode, codes[i]);
        EXPECT_EQ(tile->_lv, 1 + static_cast<int>(i % 3)) << codes[i];
    }
}

}  // namespace
