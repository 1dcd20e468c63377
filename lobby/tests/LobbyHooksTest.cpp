#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/LocalTimeManager.h"
#include "data/LOCALDATA_TYPE.h"
#include "data/LocalData_TEXT.h"
#include "data/LocalData_TICKET.h"
#include "engine/DateTime.h"
#include "engine/WallClock.h"
#include "lobby/LocalPersonalShop.h"
#include "lobby/PopupHobbyBoxes.h"
#include "lobby/RandomPopupManager.h"
#include "lobby/tests/CardShopFixture.h"
#include "match/GameFinishResult.h"
#include "match/GamePlayManager.h"
#include "match/PopupGameOver.h"
#include "match/net/SCMatchSucess.h"
#include "match/net/SCPlayResult.h"

namespace {

using cardshoptest::CardShopTest;
using engine::DateTime;

class LobbyHooksTest : public CardShopTest {
protected:
    void TearDown() override {
        engine::WallClock::Reset();
        LocalPersonalShop::SetShopBadge(nullptr);
        RandomPopupManager::SetRandom(nullptr);
        CardShopTest::TearDown();
    }
    static LocalData_TICKET* Ticket(const std::string& key) {
        return Inventory()->GetDataAs<LocalData_TICKET>(key);
    }
};

// The local-time manager's daily boundaries reach the lobby's own records: the personal shop's day
// (and its badge) at 17:00, the hobby box's count of the day at midnight.
TEST_F(LobbyHooksTest, TheDailyResetsReachThePersonalShopAndTheHobbyBox) {
    bool badge = false;
    LocalPersonalShop::SetShopBadge([&](bool shown) { badge = shown; });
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
        badge = false;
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
        EXPECT_EQ(badge, c.shop);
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

}  // namespace
