#include <gtest/gtest.h>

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
#include "league/UILeague.h"
#include "lobby/cards/CardSlot.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/rewards/PopupDailyCheck.h"
#include "lobby/rewards/PopupHobbyBoxes.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/LobbyPage.h"
#include "lobby/shell/PanelBottomBar.h"
#include "lobby/shell/RandomPopupManager.h"
#include "lobby/shell/UILobby.h"
#include "lobby/tests/CardShopFixture.h"
#include "match/live/GameFinishResult.h"
#include "match/live/GamePlayManager.h"
#include "match/net/SCMatchSucess.h"
#include "match/net/SCPlayResult.h"
#include "match/popups/PopupFriendMatch.h"
#include "match/popups/PopupGameOver.h"

namespace {

using cardshoptest::CardShopTest;
using engine::DateTime;

class LobbyHooksTest : public CardShopTest {
protected:
    void TearDown() override {
        engine::WallClock::Reset();
        RandomPopupManager::SetRandom(nullptr);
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
            // The board opens alone: the game-over popup is gone while the player picks.
            engine::Ref<PopupGameOver> gameOver(popup);
            Seconds(1);
            EXPECT_EQ(gameOver.get(), nullptr);
            EXPECT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::GAMEPLAY)
                << "the way back waits for the board";
            board->OnClickClose();
        } else {
            EXPECT_TRUE(popup->IsSync());
        }
        // Closing the board, or OK without one, leads to the lobby.
        for (int i = 0; i < 20 && LevelManager::ActiveScene() != LevelManager::SCENE::LOBBY; ++i)
            engine.Step(1, 0.125);
        ASSERT_EQ(LevelManager::ActiveScene(), LevelManager::SCENE::LOBBY);
    }
}

// The league page's friend-match button opens the friend-match popup, registered on the home page.
TEST_F(LobbyHooksTest, TheLeaguePagesFriendMatchOpensTheFriendMatchPopup) {
    auto* lobby = UILobby::Instance();
    lobby->OpenPageLeague();
    auto* league = lobby->_uiLeague->gameObject()->GetComponentInChildren<UILeague>(true);
    ASSERT_NE(league, nullptr);
    league->OnClickFriendMatchStart();
    ASSERT_NE(Top<PopupFriendMatch>(), nullptr);
    EXPECT_EQ(lobby->UIHome->_PopupFriendMatch.get(), Top<PopupFriendMatch>());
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

// The lobby's token flights run on the popup layer's fly-in: the new homeplates reach the gauge
// as their tokens land, not before.
TEST_F(LobbyHooksTest, NewHomeplatesLandAsTheirTokensArrive) {
    auto* home = UILobby::Instance()->UIHome.get();
    SetGood("HOMEPLATE", 0);
    GlobalData::Instance()->NewHomeplateCount = 3;
    home->SetInfo();
    EXPECT_EQ(Saved("HOMEPLATE"), 0) << "still in flight";
    for (int i = 0; i < 40 && Saved("HOMEPLATE") < 3; ++i) engine.Step(1, 0.125);
    EXPECT_EQ(Saved("HOMEPLATE"), 3);
}

}  // namespace
