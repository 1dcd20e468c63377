/*
 * Runs the real lobby with its real pages and popups to check that the parts are connected: tabs
 * to filled pages, play buttons to popups and matchmaking, hooks to their handlers, and rewards to
 * the status bar. The fixture enters through the INIT scene, and its helpers find the page in view
 * and the component on a page. Tests drive the shell, step the engine and look at what the pages
 * show or the inventory holds. The reward test stands in for the flying tokens by catching each
 * flight and calling its callbacks itself, in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "league/LeagueManager.h"
#include "league/PopupLeagueProfile.h"
#include "league/UILeague.h"
#include "lobby/cards/UICard.h"
#include "lobby/home/HomeHooks.h"
#include "lobby/home/UIHome.h"
#include "lobby/home/UIPlay.h"
#include "lobby/profile/PopupProfile.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/LobbyPage.h"
#include "lobby/shell/PanelBottomBar.h"
#include "lobby/shell/StatusBar.h"
#include "lobby/shell/UILobby.h"
#include "lobby/shop/LocalPersonalShop.h"
#include "lobby/shop/ShopRewardEffect.h"
#include "lobby/shop/UIShop.h"
#include "match/live/UILive.h"
#include "match/popups/LobbyMatchPopups.h"
#include "match/popups/PopupFriendMatch.h"
#include "match/popups/PopupMatch.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplaySlot.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/Indicator.h"
#include "ui/PopupManager.h"

namespace {

// The real lobby scene, with the real pages and popups behind the shell.
class LobbyWiringTest : public matchtest::MatchTest {
public:
    // These members are public because the content callbacks below reach them through a const
    // LobbyWiringTest&. A test body belongs to a derived class, which C++ does not let use
    // protected members through a reference to the base.
    void SetUp() override {
        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        engine.Step(2, 0.125);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use lobby
        // without a null check.
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
        lobby = UILobby::Instance();
        ASSERT_NE(lobby, nullptr);
    }
    // The page parked at the origin; -1 when none is.
    int ShownPage() const {
        for (std::size_t i = 0; i < lobby->_listGoContent.size(); ++i)
            if (lobby->_listGoContent[i]->transform().LocalPosition().z == 0) return static_cast<int>(i);
        return -1;
    }
    // The index is the number of the CONTENT_PAGE value and is not range checked. Callers test the
    // result for null, so a page without its component fails an expectation and does not crash.
    template <class T>
    T* OnPage(int index) const {
        return lobby->_listGoContent[static_cast<std::size_t>(index)]->GetComponentInChildren<T>(true);
    }
    // A grid reference that was never set counts as empty, so it fails the content check and is
    // not dereferenced.
    static int Children(const engine::Ref<gui::Grid>& grid) {
        return grid.get() ? grid->gameObject()->ChildCount() : 0;
    }

    UILobby* lobby = nullptr;
};

TEST_F(LobbyWiringTest, EachTabShowsItsPageWithItsContent) {
    struct Row {
        const char* name;
        std::function<void(UILobby&)> press;
        CONTENT_PAGE page;
        std::function<int(const LobbyWiringTest&)> content;  // how much the page shows
    };
    const Row rows[] = {
        {"card", [](UILobby& l) { l.OnClickCard(); }, CONTENT_PAGE::CARD,
         [](const LobbyWiringTest& t) {
             auto* card = t.OnPage<UICard>(1);
             return card ? static_cast<int>(card->DeckTiles().size()) : 0;
         }},
        {"shop", [](UILobby& l) { l.OnClickShop(); }, CONTENT_PAGE::SHOP,
         [](const LobbyWiringTest& t) {
             auto* shop = t.OnPage<UIShop>(2);
             return shop ? Children(shop->_gridPackSlot) + Children(shop->_gridApSlot) : 0;
         }},
        {"league", [](UILobby& l) { l.OpenPageLeague(); }, CONTENT_PAGE::LEAGUE,
         [](const LobbyWiringTest& t) {
             // This page has no tile count to report, so it gives 1 only when the table is active
             // along with its parents and the first remaining-time label has text. The list is
             // checked for empty before its first entry is taken.
             auto* league = t.OnPage<UILeague>(4);
             auto* table = league ? league->_SingleTable.get() : nullptr;
             auto* left = league && !league->_LeagueLessTimeLabel.empty()
                              ? league->_LeagueLessTimeLabel[0].get()
                              : nullptr;
             return table && table->ActiveInHierarchy() && left && !left->Text().empty() ? 1 : 0;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lobby->OnClickBackHome();
        engine.Step(2, 0.125);
        row.press(*lobby);
        engine.Step(3, 0.125);
        EXPECT_EQ(lobby->ContentPage(), row.page);
        EXPECT_EQ(ShownPage(), static_cast<int>(row.page));
        EXPECT_GT(row.content(*this), 0);
    }
    // The live button lists the replays stored by then: one row per readable document.
    const std::filesystem::path replays = ReplayLibrary::Folder();
    std::filesystem::create_directories(replays);
    // The stream is a temporary, closed at the end of the statement, so the document is complete
    // on disk before the live page reads the folder.
    std::ofstream(replays / "replay-1.json")
        << R"({"replay": {"gameReplayId": 1, "deckData": "{}", "replayData": "[]", "homeTeamName": "Aces",)"
           R"( "awayTeamName": "Sluggers", "crtDate": 0}})";
    // This one does not parse and must be left out, which makes the expected count 1 for two
    // files.
    std::ofstream(replays / "replay-2.json") << "not a replay";
    lobby->OnClickLive();
    engine.Step(2, 0.125);
    EXPECT_EQ(lobby->ContentPage(), CONTENT_PAGE::LIVE);
    EXPECT_EQ(ShownPage(), static_cast<int>(CONTENT_PAGE::LIVE));
    auto* live = OnPage<UILive>(5);
    ASSERT_NE(live, nullptr);
    // Fatal on purpose, since the next line takes the first row.
    ASSERT_EQ(live->Rows().size(), 1u);
    EXPECT_EQ(live->Rows()[0]->_lbTeamNameHome->Text(), "Aces");
}

TEST_F(LobbyWiringTest, PlayButtonsOpenTheirPopupsAndTheRankedOneSearches) {
    struct Row {
        const char* name;
        std::function<void(UILobby&)> press;
        bool ranked;
        std::size_t searches;
    };
    const Row rows[] = {
        {"ranked", [](UILobby& l) { l.UIHome->OnClickPlay(); }, true, 1},
        {"friend", [](UILobby& l) { l._uiPlay->OnClickFriendMatchStart(); }, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PopupManager::Instance()->RemoveAll();
        // Starts are recorded across rows; without the clear, the friend row would also count the
        // search of the ranked one.
        matchmaking->starts.clear();
        lobby->OnClickBackHome();
        engine.Step(1, 0.125);
        // Stadium and coins are set again for each row, so no row depends on what an earlier popup
        // or search did to them.
        GameConstant::selectedStadium = 0;
        LocalInventory::Instance()->SetLocalData_GOOD(GameConstant::coinAssetCode, 100000, true);
        row.press(*lobby);
        engine.Step(2, 0.125);
        auto* top = PopupManager::Instance()->GetTopMost();
        if (row.ranked) {
            EXPECT_NE(dynamic_cast<PopupMatch*>(top), nullptr);
            // The home page must hold a reference to the very popup that is on top, not merely to
            // one of the same type. The cast brings both sides to a comparable pointer type.
            EXPECT_EQ(lobby->UIHome->PopupMatch.get(), dynamic_cast<engine::Component*>(top));
        } else {
            EXPECT_NE(dynamic_cast<PopupFriendMatch*>(top), nullptr);
        }
        EXPECT_EQ(matchmaking->starts.size(), row.searches);
    }
}

TEST_F(LobbyWiringTest, HomeHooksTheProfileTilesAndTheBusyIndicatorArePluggedIn) {
    // Each hook is only tested for being set, not called. Converting a std::function to bool gives
    // false when it is empty.
    const std::pair<const char*, bool> rows[] = {
        {"homeplate fill", static_cast<bool>(HomeHooks::setHomeplateRewardInfo)},
        {"homeplate landing", static_cast<bool>(HomeHooks::increaseHomeplate)},
        {"daily check", static_cast<bool>(HomeHooks::openDailyCheck)},
        {"league running", static_cast<bool>(HomeHooks::isLeagueRunning)},
        {"mailbox", static_cast<bool>(HomeHooks::getMessages)},
        {"review", static_cast<bool>(HomeHooks::showReview)},
        {"leaderboard", static_cast<bool>(HomeHooks::showLeaderboard)},
        {"profile tile", static_cast<bool>(PopupProfile::fillCardTile)},
        {"league profile tile", static_cast<bool>(PopupLeagueProfile::fillCardTile)},
        {"busy indicator", Indicator::Instance() != nullptr},
    };
    for (const auto& [name, set] : rows) EXPECT_TRUE(set) << name;
    // A homeplate landing goes through the slot into the inventory.
    auto* inventory = LocalInventory::Instance();
    const int before = inventory->GetDataInt(GameConstant::homePlateAssetCode);
    HomeHooks::increaseHomeplate();
    EXPECT_EQ(inventory->GetDataInt(GameConstant::homePlateAssetCode), before + 1);
}

TEST_F(LobbyWiringTest, TheLeagueRunsUntilItsLastDayOfItsGrade) {
    struct Row {
        const char* name;
        int grade;
        double daysAgo;  // the start, before now; past the grade's length the league is over
        bool running;
    };
    // The length of a league is looked up by grade, and 6 is the top one: grade 99 is expected to
    // give the same answer as grade 6.
    const double days0 = LeagueManager::_LeagueTotalDay[0];
    const double days6 = LeagueManager::_LeagueTotalDay[6];
    const Row rows[] = {
        {"just started", 0, 0.01, true},
        {"near its end", 0, days0 - 0.01, true},
        {"past its end", 0, days0 + 0.01, false},
        {"top grade, near its end", 6, days6 - 0.01, true},
        {"grade out of range reads as the top", 99, days6 - 0.01, true},
    };
    // Read once, so all rows count back from the same moment. The margin of 0.01 day is 14.4
    // minutes, far more than the time the loop takes, so a row near the end can't slip past it.
    const auto now = engine::WallClock::LocalNow();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // DateText gives the date as digits, which is why it can be turned into the integer start
        // the hook takes.
        const std::int64_t start = std::stoll(LeagueManager::DateText(now.AddDays(-row.daysAgo)));
        EXPECT_EQ(HomeHooks::isLeagueRunning(start, row.grade), row.running);
    }
    // A negative start means no league is running, whatever the grade.
    EXPECT_FALSE(HomeHooks::isLeagueRunning(-1, 0));
}

TEST_F(LobbyWiringTest, RewardTokensCountTheBarUpOnceToTheTotalAndTheShopDotFollowsThePersonalShop) {
    auto* bar = lobby->StatusBar.get();
    auto* inventory = LocalInventory::Instance();
    std::vector<RewardFlyIn::Flight> flights;
    // Flights are stored and nothing moves on screen, so the test decides when each token lands.
    RewardFlyIn::fly = [&](RewardFlyIn::Flight f) { flights.push_back(std::move(f)); };
    struct Row {
        const std::string& code;
        int reward, tokens;
        // Pointers to members let one loop check the coin and the gem widgets on the same bar.
        engine::Ref<gui::Label> StatusBar::*label;
        engine::Ref<gui::Sprite> StatusBar::*icon;
    };
    const Row rows[] = {
        {GameConstant::coinAssetCode, 1234, 5, &StatusBar::_lbCoin, &StatusBar::_sprCoin},
        {GameConstant::gemAssetCode, 7, 3, &StatusBar::_lbGem, &StatusBar::_sprGem},
    };
    auto shown = [&](const Row& row) { return (bar->*row.label)->Text(); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        flights.clear();
        const int before = inventory->GetDataInt(row.code);
        const int total = before + row.reward;
        // As the reward screens do: the reward goes into the inventory, the effect starts, and the
        // claim's save (which redraws the bar) follows while the tokens fly.
        inventory->AddLocalData_GOOD(row.code, row.reward, true, false);
        // The inventory already holds the total at this point, yet the label has to stay at the
        // old amount until tokens land.
        ShopRewardEffect::Play(row.code, row.reward, lobby->gameObject());
        EXPECT_EQ(shown(row), TibUtil::ConvertComma(before));
        inventory->SaveInventory(true);
        bar->ReDraw();
        ASSERT_EQ(flights.size(), 1u);
        auto& flight = flights.front();
        EXPECT_EQ(flight.count, row.tokens);
        EXPECT_EQ(flight.to, (bar->*row.icon)->gameObject());
        EXPECT_EQ(shown(row), TibUtil::ConvertComma(before));
        // Integer division loses the remainder: 1234 / 5 is 246, so five coin tokens reach 1230
        // above the start, and 7 / 3 is 2, so three gem tokens reach 6. The final callback adds
        // what is missing, 4 coins or 1 gem.
        const int share = row.reward / row.tokens;
        for (int i = 1; i <= row.tokens; ++i) {
            flight.onFinishEach();
            bar->ReDraw();  // another save in the middle of the flight
            EXPECT_EQ(shown(row), TibUtil::ConvertComma(before + i * share));
        }
        flight.onFinish();
        EXPECT_EQ(shown(row), TibUtil::ConvertComma(total));
        // The landings change the label alone; adding to the inventory as well would count the
        // reward twice.
        EXPECT_EQ(inventory->GetDataInt(row.code), total);
    }
    // The recorder holds a reference to the local flights vector and the hook outlives this test,
    // so it has to be emptied before the vector goes.
    RewardFlyIn::fly = nullptr;
    // On comes before off, so the second pass has a lit dot to switch off.
    for (bool on : {true, false}) {
        LocalPersonalShop::ShowShopBadge(on);
        EXPECT_EQ(lobby->_PanelBottomBar->_ShopNoti->ActiveSelf(), on);
    }
}

}  // namespace
