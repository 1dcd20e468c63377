/*
 * Plays the start of the game from a cold start through the title to the lobby or the tutorial
 * match, with the database in memory and matchmaking faked. A test first sets preferences,
 * database content and hooks, then calls ColdStart, then steps frames until a scene or popup
 * appears. On the way the title needs an open database, a matching version and the player's
 * consent, and the tests hold back one of these at a time. The hooks are static, so the fixture
 * installs them before the test and clears them afterwards. Two tests without the fixture cover
 * version matching and event parameters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Browser.h"
#include "core/FirebaseMng.h"
#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "core/VersionChecker.h"
#include "core/tests/CoreFixture.h"
#include "core/tests/SessionFixture.h"
#include "data/GameConstant.h"
#include "engine/gui/Toggle.h"
#include "league/FirebaseMessageMng.h"
#include "league/LeagueManager.h"
#include "lobby/title/PopupTerms.h"
#include "lobby/title/PopupUpdateAlert.h"
#include "lobby/title/TitleSceneManager.h"
#include "lobby/title/UITitle.h"
#include "match/boards/CardDeckBoardLiveMine.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"
#include "match/net/SCMatchSucess.h"
#include "match/online/GameLiftManager.h"
#include "match/tutorial/TutorialManager.h"
#include "platform/Database.h"
#include "platform/Matchmaking.h"
#include "ui/PopupError.h"
#include "ui/PopupManager.h"

namespace {

using Scene = LevelManager::SCENE;
using nlohmann::json;

// The gate opens when either version member equals the client's own version, 1.4.1 in these cases.
// The comparison is on exact text: "1.4.1 " with a trailing space and the number 141 both fail.
// The same version under another member name, or as the whole node, does not count either.
TEST(VersionGate, StatusNodeOutcomes) {
    struct Case {
        const char* name;
        json value;
        bool match;
    } const cases[] = {
        {"quality build names us", {{"AOS_DIST_VERSION", "1.4.0"}, {"AOS_QA_VERSION", "1.4.1"}}, true},
        {"release names us", {{"AOS_DIST_VERSION", "1.4.1"}, {"Other", 3}}, true},
        {"both other versions", {{"AOS_DIST_VERSION", "1.4.0"}, {"AOS_QA_VERSION", "1.5.0"}}, false},
        {"trailing space", {{"AOS_DIST_VERSION", "1.4.1 "}}, false},
        {"version as a number", {{"AOS_DIST_VERSION", 141}}, false},
        {"no version members", {{"Notice", "1.4.1"}}, false},
        {"node missing", nullptr, false},
        {"node holding plain text", "1.4.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionChecker::Matches(platform::DataSnapshot("ServerStatus", c.value)), c.match)
            << c.name;
}

// A cold start on the manual clock with the realtime database in memory, seeded with a status
// node; the browser only records what it is asked to open.
class TitleFlowTest : public sessiontest::SessionTest {
protected:
    TitleFlowTest() {
        FirebaseMng::SetServicesEnabled(true);
        // The release version matches the client, so the gate is open unless a test replaces the
        // tree before its cold start.
        database->SetTree({{"ServerStatus", {{"AOS_DIST_VERSION", "1.4.1"}, {"AOS_QA_VERSION", "1.4.0"}}}});
        // Every handle shares the one transport, so a test can seed it, make it fail and count its
        // calls whoever holds the handle.
        FirebaseMng::SetDatabaseFactory([this](const std::string&) { return platform::Database(database); });
        GameLiftManager::SetServiceFactory([] { return std::make_shared<platform::FakeMatchmaking>(); });
        // Returning true reports the page as opened, so the callers go on as they would with a
        // real browser.
        Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The database and browser hooks capture this fixture, so they are cleared here, while its
    // members still exist. The dependency check and the match record are reset too, because a test
    // or the tutorial may have set them.
    ~TitleFlowTest() override {
        FirebaseMng::SetDatabaseFactory(nullptr);
        FirebaseMng::SetDependencyCheck(nullptr);
        FirebaseMng::SetServicesEnabled(std::nullopt);
        GameLiftManager::SetServiceFactory(nullptr);
        Browser::SetOpener(nullptr);
        TitleSceneManager::FakeMatchSuccess() = nullptr;
    }

    // Frames of 0.125 s until `done` holds, giving the workers real time between frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 400) {
        // The condition is tested before each frame, so one that already holds costs no step. The
        // default of 400 frames allows 50 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Step(1, 0.125);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Looks once more, since the last step may have brought the result.
        return done();
    }
    // Gives false when the scene does not come up within the frame limit, so callers wrap it in an
    // assertion before they touch objects of that scene.
    bool ReachScene(Scene scene) {
        return RunUntil([scene] { return LevelManager::ActiveScene() == scene; });
    }
    // Null when there is no manager, no popup, or a popup of another type on top. A null result
    // therefore means that P is not the topmost popup, not that it is closed.
    template <class P>
    static P* Top() {
        auto* manager = PopupManager::Instance();
        return manager ? dynamic_cast<P*>(manager->GetTopMost()) : nullptr;
    }

    std::shared_ptr<platform::MemoryDatabaseTransport> database =
        std::make_shared<platform::MemoryDatabaseTransport>();
    std::vector<std::string> opened;
};

TEST_F(TitleFlowTest, LaterRunGoesToTheLobbyAndTutorialToTheMatch) {
    struct Case {
        int progress;
        Scene next;
        bool tutorial;
    } const cases[] = {{2, Scene::LOBBY, false}, {0, Scene::GAMEPLAY, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        engine::Prefs::UseMemory();
        // Without stored consent the title would stop at the terms popup.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
        // The stored progress decides the next scene: 2 leads to the lobby, 0 to the scripted
        // match.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, c.progress);
        ColdStart();
        ASSERT_TRUE(ReachScene(Scene::TITLE));
        ASSERT_TRUE(UITitle::Instance());
        EXPECT_FALSE(UITitle::Instance()->_goLogin->ActiveSelf());
        ASSERT_TRUE(ReachScene(c.next));
        EXPECT_TRUE(FirebaseMng::Instance()->_Connected);
        EXPECT_EQ(GlobalData::Instance()->IsTutorial, c.tutorial);
        // Only the tutorial brings its scripted match record; the lobby gets none.
        const auto& success = GlobalData::Instance()->MatchSuccess();
        // The record must exist exactly when the case is the tutorial, so one comparison covers
        // both directions.
        ASSERT_EQ(success != nullptr, c.tutorial);
        if (success) {
            EXPECT_EQ(success->OpponentTeamName, "Bot");
            EXPECT_EQ(success->HomeAway, match::net::TeamType::HOME);
            EXPECT_EQ(success->MyTacticCardDeck.size(), 10u);
        }
        // The loop makes a second cold start in the same engine, so the objects of the first run
        // have to go before it.
        engine.DestroyAll();
    }
}

TEST_F(TitleFlowTest, TheNextSceneFollowsTheInitialInfosAfterOneAndAHalfSeconds) {
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    ColdStart();
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    // The wait may begin while the connection is still settling, so the clock is read from the title on:
    // however long the gate takes, the lobby never comes before the whole delay has passed on it.
    int frames = 0;
    // The condition is asked once before the first frame, so the counter is one ahead of the steps
    // taken.
    ASSERT_TRUE(RunUntil([&frames] {
        ++frames;
        return LevelManager::ActiveScene() != Scene::TITLE;
    }));
    // The wait above ends at any scene other than the title, so the target is checked separately.
    EXPECT_EQ(LevelManager::ActiveScene(), Scene::LOBBY);
    // Subtracting one gives the real number of steps. For a delay of 1.5 s that means at least 12
    // steps of 0.125 s, so a count of 13 or more.
    EXPECT_GE((frames - 1) * 0.125, TitleSceneManager::kSceneDelay);
}

TEST_F(TitleFlowTest, OutdatedClientStaysBehindTheUpdatePopup) {
    // Neither version is the client's 1.4.1. The tree must be replaced before the cold start, as
    // the title reads it on its own.
    database->SetTree({{"ServerStatus", {{"AOS_DIST_VERSION", "1.4.0"}, {"AOS_QA_VERSION", "1.3.9"}}}});
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    ColdStart();
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    ASSERT_TRUE(RunUntil([] { return Top<PopupUpdateAlert>() != nullptr; }));
    // 40 frames are 5 s, far longer than the scene delay, so a title that still meant to move on
    // would have done so.
    engine.Step(40, 0.125);
    EXPECT_EQ(LevelManager::ActiveScene(), Scene::TITLE);
    // The back key reaches the popup's close, which opens the store like OK.
    Top<PopupUpdateAlert>()->OnBackBtnClick();
    // Comparing the whole list also shows that the store was opened just once.
    EXPECT_EQ(opened, std::vector<std::string>{GameConstant::STORE_GOOGLE});
    // Closing the popup must not count as passing the gate, so another 5 s go by with the title
    // still in place.
    engine.Step(40, 0.125);
    EXPECT_EQ(LevelManager::ActiveScene(), Scene::TITLE);
    EXPECT_FALSE(Top<PopupUpdateAlert>());
}

TEST_F(TitleFlowTest, FailedReadShowsTheNetworkError) {
    // Set before the cold start, so the failure is already waiting when the title makes its read.
    database->FailNext("unreachable");
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
    ColdStart();
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    ASSERT_TRUE(RunUntil([] { return Top<PopupError>() != nullptr; }));
    EXPECT_EQ(LevelManager::ActiveScene(), Scene::TITLE);
}

TEST_F(TitleFlowTest, TitleBeforeTheDatabaseWaitsForTheHandle) {
    // Atomic because the dependency check waits on a worker thread while the test thread keeps
    // stepping frames and later sets the flag.
    std::atomic<bool> release{false};
    FirebaseMng::SetDependencyCheck([&release] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // This answer lets the database open; the test with "missing" shows the opposite outcome.
        return std::string("available");
    });
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::AGREE_TERMS, 1);
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
    ColdStart();
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    engine.Step(40, 0.125);
    EXPECT_EQ(LevelManager::ActiveScene(), Scene::TITLE);
    // While the check is pending nothing may reach the database, so the title has to wait for the
    // handle and not read early.
    EXPECT_EQ(database->CallCount(), 0);
    // A return of focus asks too; both checks are answered and the title's still goes on.
    VersionChecker::Instance()->Check();
    release = true;
    EXPECT_TRUE(ReachScene(Scene::LOBBY));
    // Both waiting checks read the node (the lobby and the league read and write after them).
    EXPECT_GE(database->CallCount(), 2);
}

TEST_F(TitleFlowTest, FirstRunAsksForTheTermsThenStartsTheTutorial) {
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 0);
    ColdStart();
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    ASSERT_TRUE(RunUntil([] { return Top<PopupTerms>() != nullptr; }));
    // Kept so that the later comparison proves the same popup is still open, not a new one that
    // replaced it.
    auto* terms = Top<PopupTerms>();
    // Back key and background taps do not leave the title stranded without consent.
    terms->OnBackBtnClick();
    engine.Step(1, 0.125);
    ASSERT_EQ(Top<PopupTerms>(), terms);

    // One toggle alone is not consent. The preference is written only when both are on, and at
    // that moment, not when the popup has closed.
    terms->_toggleTerms->SetValue(true);
    EXPECT_FALSE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::AGREE_TERMS));
    terms->_togglePolicy->SetValue(true);
    EXPECT_TRUE(PlayerPrefManager::GetBoolForKey(PlayerPrefManager::AGREE_TERMS));
    // Toggling again during the closing wait starts nothing twice.
    terms->_togglePolicy->SetValue(false);
    terms->_togglePolicy->SetValue(true);
    // Four frames, half a second, cover the closing wait.
    engine.Step(4, 0.125);
    EXPECT_FALSE(Top<PopupTerms>());
    ASSERT_TRUE(ReachScene(Scene::GAMEPLAY));
    EXPECT_TRUE(GlobalData::Instance()->IsTutorial);

    // The scripted match runs on the title's record: the guide points at the pitch card of the
    // first turn, and playing it walks the showdown into the second turn.
    engine.Step(2, 0.125);
    auto* match = GamePlayManager::Instance();
    auto* tutorial = TutorialManager::Instance();
    ASSERT_TRUE(match && tutorial && match->UIMainGame());
    EXPECT_TRUE(match->IsTutorial());
    EXPECT_EQ(tutorial->Turn(), 0);
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_01");
    tutorial->OnClickBlackBg();
    // The cast is unchecked and relies on the home board of this match being the player's live
    // board; the assertion after it catches only a null pointer.
    auto* mine = static_cast<CardDeckBoardLiveMine*>(match->UIMainGame()->DeckBoardHome());
    ASSERT_TRUE(mine);
    // Slots count from 0, so this is the fifth card. Its name is checked before it is played,
    // because the script expects this very card.
    auto* pointed = mine->_listTacticCardBtnSlot[4].get();
    ASSERT_TRUE(pointed && pointed->TacticCard());
    EXPECT_EQ(pointed->TacticCard()->Name, "CARD_MAXPITCH");
    match->UIMainGame()->OnClickCard(pointed);
    match->UIMainGame()->OnClickCard(pointed);
    // 18 frames are 2.25 s, enough for the played card to bring up the next guide text.
    engine.Step(18, 0.125);
    // Playing the card has moved the stored progress from 0 to -1, so it is saved during the match
    // and not at its end.
    EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED), -1);
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_03");
    tutorial->OnClickBlackBg();
    engine.Step(32, 0.125);
    // Turns count from 0, so 1 is the second turn. The 32 frames before this give the showdown 4
    // s.
    EXPECT_EQ(tutorial->Turn(), 1);
}

TEST_F(TitleFlowTest, BothConsentLinksOpenThePolicyPage) {
    // No consent is stored here, so the title brings up the terms popup that carries the links.
    ColdStart();
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    ASSERT_TRUE(RunUntil([] { return Top<PopupTerms>() != nullptr; }));
    Top<PopupTerms>()->OnClickTerm();
    Top<PopupTerms>()->OnClickPolicy();
    // Both links lead to the same page, so the list holds its address twice, once for each click.
    EXPECT_EQ(opened, (std::vector<std::string>{GameConstant::POLICY_URL, GameConstant::POLICY_URL}));
}

TEST_F(TitleFlowTest, DatabaseHandlesReachTheirReaders) {
    ColdStart();
    // The references are valid only once the connection is up, so the test waits for the flag
    // before it asks for their paths.
    ASSERT_TRUE(RunUntil([] { return FirebaseMng::Instance()->_Connected.load(); }));
    EXPECT_EQ(LeagueManager::Instance()->Reference().Path(), "LeagueUserDatas");
    EXPECT_EQ(FirebaseMessageMng::Instance()->Reference().Path(), "Messages");
    EXPECT_EQ(FirebaseMng::Instance()->VersionReference().Path(), "ServerStatus");
}

TEST_F(TitleFlowTest, FailedDependencyCheckLeavesTheDatabaseClosed) {
    FirebaseMng::SetDependencyCheck([] { return std::string("missing"); });
    // Started before the cold start so that messages logged during startup are caught as well.
    coretest::LogCapture log;
    ColdStart();
    ASSERT_TRUE(RunUntil([&log] { return log.Contains("Firebase Error!!"); }));
    // A few more frames show that the connection does not come up late, after the error.
    engine.Step(4, 0.125);
    EXPECT_FALSE(FirebaseMng::Instance()->_Connected);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: missing"));
    EXPECT_FALSE(LeagueManager::Instance()->Reference().IsValid());
    // The title does not wait for ever for the status node: it offers the restart.
    ASSERT_TRUE(ReachScene(Scene::TITLE));
    EXPECT_TRUE(RunUntil([] { return Top<PopupError>() != nullptr; }));
}

TEST(FirebaseEvents, ParameterListsKeepTheirOrder) {
    std::vector<std::pair<std::string, FirebaseMng::EventParameters>> sent;
    FirebaseMng::SetEventSink(
        [&sent](const std::string& tag, const FirebaseMng::EventParameters& parameters) {
            sent.emplace_back(tag, parameters);
        });
    // Names and values are matched by position: "myScore" is second in its list and gets the
    // second value, "3".
    FirebaseMng::FirebaseLogs("playball_end", {"resultGame", "myScore", "enemyScore"}, {"WIN", "3", "1"});
    // Two names but one value: the event is dropped as a whole, so the sink is called just once in
    // this test.
    FirebaseMng::FirebaseLogs("broken", {"a", "b"}, {"1"});
    // The sink refers to a local list, so it is cleared before the assertions, one of which could
    // leave the test early.
    FirebaseMng::SetEventSink(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second,
              (FirebaseMng::EventParameters{{"resultGame", "WIN"}, {"myScore", "3"}, {"enemyScore", "1"}}));
}

}  // namespace
