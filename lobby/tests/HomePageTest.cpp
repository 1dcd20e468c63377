/*
 * Checks the lobby's home page by storing some state, calling SetInfo or SetUserInfo, and reading
 * the widgets, counters and preferences that result. Most cases are rows of a table run against
 * one and the same page, so a row first clears what the previous one could leave behind. Calls
 * that would leave the page go through HomeHooks, which the tests replace with counters or fixed
 * answers. Hooks, stadium choices and the country source are global and are put back after use.
 * The last test runs the developer panel's handlers in the same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/DataParser.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/TibUtil.h"
#include "data/GameConstant.h"
#include "data/LocalInventory.h"
#include "engine/gui/Input.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "lobby/home/HomeHooks.h"
#include "lobby/home/UIHome.h"
#include "lobby/rewards/RewardFlyIn.h"
#include "lobby/shell/UILobby.h"
#include "lobby/tutorial/PopupTutorial.h"
#include "match/tests/MatchTestFixture.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelChangerParser.h"

namespace {

// Holds the live home page of the lobby and counts how often it asks for the daily check. The page
// belongs to the lobby, so home is just a borrowed pointer.
class HomePageTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        // The lobby must exist before UILobby::Instance() can hand out its home page.
        StartInLobby();
        home = UILobby::Instance()->UIHome.get();
        HomeHooks::openDailyCheck = [this] { ++dailyChecks; };
        // Tokens land at once here; their flight on the popup layer is the lobby hooks' to test.
        RewardFlyIn::fly = nullptr;
    }
    void TearDown() override {
        // The daily check hook captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        HomeHooks::Reset();
        GameConstant::selectedStadium = 0;
        GameConstant::selectedStadium_Personal = 0;
    }
    // Gives nullptr when there is no popup manager, no popup, or a popup of another type on top,
    // so callers can use it as the test for an open tutorial.
    static PopupTutorial* Tutorial() {
        auto* popups = PopupManager::Instance();
        return popups ? dynamic_cast<PopupTutorial*>(popups->GetTopMost()) : nullptr;
    }
    static std::string Text(const char* id) { return DataParser::Instance()->GetStringById(id); }
    // Taps the open tutorial popup to its end; the texts it showed, in order.
    std::vector<std::string> TapThrough() {
        std::vector<std::string> shown;
        // The limit of ten taps keeps a popup that never closes from hanging the test. A popup
        // already on its way out is not tapped again.
        for (int i = 0; i < 10 && Tutorial() && !Tutorial()->IsDestroying(); ++i) {
            // The text is read before the tap, because the tap may move on to the next text or
            // close the popup.
            shown.push_back(Tutorial()->_lcpText->gameObject()->GetComponent<gui::Label>()->Text());
            Tutorial()->OnClickBG();
            engine.Step(1, 0.125);
        }
        return shown;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.get() && go->ActiveSelf(); }

    UIHome* home = nullptr;
    int dailyChecks = 0;
};

TEST_F(HomePageTest, TutorialStepsByStoredProgress) {
    // progress is the stored value before the visit and progressAfter the one once the texts are
    // tapped away. Progress 3 shows two texts, points at the stadium and ends at 2, while 1 and -1
    // point at the play ball button and stay as they are. The daily check is expected for 2 and 5,
    // where no text is shown, but not for a new player at 0.
    struct Row {
        const char* name;
        int progress;
        std::vector<const char*> texts;
        bool playPointer, stadiumPointer;
        int progressAfter;
        int dailyChecks;
    };
    const Row rows[] = {
        {"won tutorial match",
         1,
         {"UIHome_Tutorial_002", "UIHome_Tutorial_003", "UIHome_Tutorial_004"},
         true,
         false,
         1,
         0},
        {"lost tutorial match",
         -1,
         {"UIHome_Tutorial_009", "UIHome_Tutorial_003", "UIHome_Tutorial_004"},
         true,
         false,
         -1,
         0},
        {"after the first live match", 3, {"UIHome_Tutorial_007", "UIHome_Tutorial_008"}, false, true, 2, 0},
        {"four counts as three", 4, {"UIHome_Tutorial_007", "UIHome_Tutorial_008"}, false, true, 2, 0},
        {"new player", 0, {}, false, false, 0, 0},
        {"finished", 2, {}, false, false, 2, 1},
        {"beyond the steps", 5, {}, false, false, 5, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Popups left by the previous row would be taken for this row's tutorial, so they are
        // removed and given a frame to go.
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        dailyChecks = 0;
        analytics.clear();
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, row.progress);
        home->SetInfo();
        // The pointer must wait for the last text. The first row leaves it showing, so this also
        // checks that a new visit hides it again.
        EXPECT_FALSE(Shown(home->_goTutorialPlayball));
        // Ids are looked up in the string table, so the comparison follows its wording but still
        // fixes the order of the texts.
        std::vector<std::string> expected;
        for (const char* id : row.texts) expected.push_back(Text(id));
        EXPECT_EQ(TapThrough(), expected);
        EXPECT_EQ(Shown(home->_goTutorialPlayball), row.playPointer);
        EXPECT_EQ(Shown(home->_goTutorialStadium), row.stadiumPointer);
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED), row.progressAfter);
        EXPECT_EQ(dailyChecks, row.dailyChecks);
        int completes = 0;
        for (const auto& e : analytics) completes += e.tag == "tutorial_complete";
        // The guide popup reports the end of the tutorial; the home page tells the social network.
        EXPECT_EQ(completes, row.texts.empty() ? 0 : 1);
    }
}

// Tapping through from progress 3 would store 2 and show the stadium pointer. Closing with the
// back key must do neither, which is why the same step can return.
TEST_F(HomePageTest, TheBackKeyClosesTheTutorialWithoutItsCallback) {
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 3);
    home->SetInfo();
    ASSERT_NE(Tutorial(), nullptr);
    gui::Input::BackKey();
    engine.Step(2, 0.125);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED), 3);
    EXPECT_FALSE(Shown(home->_goTutorialStadium));
    // It comes back at the next visit.
    home->SetInfo();
    EXPECT_NE(Tutorial(), nullptr);
}

TEST_F(HomePageTest, NewHomeplatesGoToTheSlotAndToARunningLeague) {
    // won is the number of new homeplates waiting; homeplates and league are the totals expected
    // afterwards. League plates need a start time that parses and a running league: 3 won gives 3
    // and 3, but with "63800x" 2 won gives 2 and 0.
    struct Row {
        const char* name;
        int won;
        const char* startTime;
        bool running;
        int homeplates, league, reviews;
    };
    const Row rows[] = {
        {"no league", 3, "", true, 3, 0, 1},
        {"a running league", 3, "638000000000000000", true, 3, 3, 1},
        {"an ended league", 2, "638000000000000000", false, 2, 0, 1},
        {"a damaged start time", 2, "63800x", true, 2, 0, 1},
        {"nothing won", 0, "638000000000000000", true, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* inventory = LocalInventory::Instance();
        inventory->SetLocalData_GOOD("HOMEPLATE", 0, true);
        inventory->SetLocalData_GOOD("League_Homeplate", 0, true);
        inventory->EditLocalData("League_StartTime", std::string(row.startTime), LOCALDATA_TYPE::TEXT);
        // The hooks below capture this row's locals by reference, so they are good for this row
        // alone. The next row installs its own, and TearDown drops the last pair.
        int reviews = 0;
        HomeHooks::showReview = [&] { ++reviews; };
        HomeHooks::isLeagueRunning = [&](std::int64_t, int) { return row.running; };
        // The row with nothing won expects an empty label, and without this it could read the "+2"
        // of the row before.
        home->_lbPackAdd->SetText("");
        // The waiting count is global and SetInfo uses it up; it must be 0 afterwards, or the same
        // plates would be granted again at the next visit.
        GlobalData::Instance()->NewHomeplateCount = row.won;
        home->SetInfo();
        EXPECT_EQ(inventory->GetDataInt("HOMEPLATE"), row.homeplates);
        EXPECT_EQ(inventory->GetDataInt("League_Homeplate"), row.league);
        EXPECT_EQ(reviews, row.reviews);
        EXPECT_EQ(GlobalData::Instance()->NewHomeplateCount, 0);
        EXPECT_EQ(home->_lbPackAdd->Text(), row.won > 0 ? "+" + std::to_string(row.won) : "");
    }
}

TEST_F(HomePageTest, TheBackgroundShowsTheChosenGround) {
    struct Row {
        int stadium, personal;
        const char* texture;
    };
    // Texture numbers are one above the index. Stadium 3 gives ground_04 and ignores personal 1,
    // while 5 and 42 use the personal index instead: 2 gives ground_03 and 1 gives ground_02.
    const Row rows[] = {{0, 0, "textures/ground_01.png"},
                        {3, 1, "textures/ground_04.png"},
                        {5, 2, "textures/ground_03.png"},
                        {42, 1, "textures/ground_02.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stadium);
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_STADIUM_INDEX, row.stadium);
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_PERSONAL_STADIUM_INDEX, row.personal);
        home->SetInfo();
        EXPECT_EQ(home->_sprBG->MainTexture(), row.texture);
    }
}

TEST_F(HomePageTest, TheFlagIsTheCountryCodeInLowerCase) {
    struct Row {
        const char* country;
        const char* sprite;
        bool shown;
    };
    // A flag needs exactly two letters: an empty code, a digit as in "k1" or three letters as in
    // "usa" hide the sprite.
    const Row rows[] = {
        {"kr", "kr", true}, {"JP", "jp", true}, {"", "", false}, {"k1", "", false}, {"usa", "", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.country);
        // The source is a stored callback, so it captures its own copy of the string.
        const std::string country = row.country;
        TibUtil::SetCountrySource([country] { return country; });
        home->SetUserInfo();
        EXPECT_EQ(home->_sprCountry->gameObject()->ActiveSelf(), row.shown);
        if (row.shown) {
            EXPECT_EQ(home->_sprCountry->SpriteName(), row.sprite);
        }
    }
    // The country source is global and would otherwise still answer "usa" in later tests.
    TibUtil::SetCountrySource(nullptr);
}

}  // namespace

// The developer's test panel: each handler opens what it names or sets what it resets.
TEST_F(HomePageTest, TestPanelHandlersOpenTheirPopupsAndResetProgress) {
    struct Row {
        const char* name;
        std::function<void(UIHome&)> handler;
        const char* popup;  // the top popup's type, or nullptr for none
        int progressAfter;  // "tutorial_progressed_" afterwards, or -1 when left as it was
    };
    const Row rows[] = {
        {"hobby boxes", [](UIHome& h) { h.TempHobbyBoxOpen(); }, "PopupHobbyBoxes", -1},
        {"surprise box", [](UIHome& h) { h.TempSurpriseBox(); }, "PopupSurpriseBox", -1},
        {"free rewards", [](UIHome& h) { h.TempFreeRewardPopup(); }, "PopupFreeReward", -1},
        {"tutorial reset", [](UIHome& h) { h.TempTutorialProgressReset(); }, "PopupCommonAlert", 0},
        {"data reset", [](UIHome& h) { h.TempDataReset(); }, nullptr, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PopupManager::Instance()->RemoveAll();
        engine.Step(1, 0.125);
        // Starting from 1 makes both resets visible, as they end at 0 and 2, and a row marked -1
        // must still read 1.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 1);
        row.handler(*home);
        engine.Step(1, 0.125);
        auto* top = PopupManager::Instance()->GetTopMost();
        if (row.popup) {
            ASSERT_NE(top, nullptr);
            // typeid on the dereferenced popup gives its dynamic type. The name's format depends
            // on the compiler, so the class name is searched for within it.
            EXPECT_NE(std::string(typeid(*top).name()).find(row.popup), std::string::npos);
        }
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED),
                  row.progressAfter < 0 ? 1 : row.progressAfter);
    }
}
