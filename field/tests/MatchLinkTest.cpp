/*
 * Feeds turn starts and play results to a live match and checks what comes out on the field and
 * back at the match. The fixture links the field first, then creates a match that records its turn
 * requests, builds the live scene and hands that match its screen. Each test passes a result to
 * the match, starts the play from the screen and steps the engine by 1/64 s. The recorded requests
 * then show when the play handed control back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/gui/Label.h"
#include "engine/tests/EngineFixture.h"
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"
#include "field/FieldMatchLink.h"
#include "field/NewHitter.h"
#include "match/live/FieldLink.h"
#include "match/live/GamePlayManager.h"
#include "match/live/GamePlayScene.h"
#include "match/live/Scoreboard.h"
#include "match/live/UIMainGameLive.h"
#include "match/net/SCMatchSucess.h"

namespace {

using namespace match::net;

class RecordingMatch : public GamePlayManager {
public:
    explicit RecordingMatch(std::vector<std::string>* sent) : sent_(sent) {}
    // Takes the place of the base method without calling it, so one request is one entry in the
    // list.
    void SendTurnReady() override { sent_->push_back("TurnReady"); }

private:
    // Borrowed from the fixture, which outlives this component: TearDown destroys the engine's
    // objects before the fixture's members go.
    std::vector<std::string>* sent_;
};

class MatchLinkTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::UseMemory();
        auto* data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        data->SetMatchSuccess(std::make_shared<SCMatchSucess>());
        LinkFieldToMatch();
        match = engine::GameObject::Create("RecordingMatch")->AddComponent<RecordingMatch>(&sent);
        BuildLiveMatchScene();
        screen = engine::GameObject::Find("UIMainGame")->GetComponent<UIMainGameLive>();
        match->SetUIMainGame(screen);
        engine.Step(2, 1.0 / 64);
    }
    void TearDown() override {
        engine.DestroyAll();
        // The driver, the builder, the screen and the curves are set through static calls, so they
        // would reach into the next test if they were not cleared here.
        FieldLink::SetDriver({});
        SetMatchFieldBuilder(nullptr);
        FieldMatch::SetScreen(nullptr);
        FieldMatch::SetCurves(nullptr);
    }

    std::vector<std::string> sent;
    RecordingMatch* match = nullptr;
    UIMainGameLive* screen = nullptr;
};

TEST_F(MatchLinkTest, APlayOfTheLiveMatchRunsOnTheFieldAndAsksForTheNextTurn) {
    ASSERT_TRUE(BTPlayManager::Instance());
    ASSERT_TRUE(CoreResourceManager::Instance());
    ASSERT_EQ(FieldLink::RunnerCount(), 4u);
    match->OnTurnReady(SCTurnStart{});
    SCPlayResult r;
    r.PitchingResult = PitchingResultType::HIT;
    r.Inning = 1;
    r.AwayScore = 1;
    // The first runner goes from second base to home, which is the one run in AwayScore; the
    // second record is the batter reaching first.
    r.Runners = {RunnerInfo{3, BaseType::B2, BaseType::HOME, false},
                 RunnerInfo{4, BaseType::NONE, BaseType::B1, false}};
    match->OnPlayResult(r);
    // Drops what was recorded before the play, so that an entry from here on belongs to the play
    // itself.
    sent.clear();
    screen->PlayBall();
    EXPECT_TRUE(sent.empty()) << "the play runs on the field first";
    // Stops at the first request, or after 640 steps (10 s), so a play that never ends fails the
    // check below and does not hang the test.
    for (int i = 0; i < 10 * 64 && sent.empty(); ++i) engine.Step(1, 1.0 / 64);
    EXPECT_EQ(sent, std::vector<std::string>{"TurnReady"});
    EXPECT_EQ(screen->Scoreboard()->_lbScoreAway->Text(), "1");
    // Index 1 follows the order of the records above: the batter's is the second.
    auto* batter = CoreResourceManager::Instance()->ListRunner()[1].get();
    EXPECT_TRUE(batter->gameObject()->ActiveSelf());
    EXPECT_EQ(batter->FinalDestinationBase(), BaseType::B1);
}

// A replay is paced by its recorded times, so the next turn can start while a play still runs on
// the field. That play ends first, with its own result: here a change of side, whose ground and
// players the next play needs.
TEST_F(MatchLinkTest, ThePlayStillOnTheFieldEndsWithItsChangeOfSideWhenTheNextTurnStarts) {
    auto* core = CoreResourceManager::Instance();
    match->OnTurnReady(SCTurnStart{});
    ASSERT_EQ(core->Hitter()->gameObject()->Name(), "NewHitter_Away") << "home fields in the top half";
    SCPlayResult r;
    r.PitchingResult = PitchingResultType::OUT;
    r.Inning = 1;
    r.InningMode = InningMode::BOTTOM;  // the half after the change
    r.IsOffensiveDefensiveChange = true;
    r.Runners = {RunnerInfo{4, BaseType::NONE, BaseType::NONE, true}};
    match->OnPlayResult(r);
    sent.clear();
    screen->PlayBall();
    engine.Step(4, 1.0 / 64);
    ASSERT_TRUE(BTPlayManager::Instance()->Tree(BTPlayManager::BT_TYPE::BT_FLY_OUT)->IsRunning());

    // No engine step follows this call, so the checks below hold only if the old play is ended
    // inside it.
    match->OnTurnReady(SCTurnStart{});
    EXPECT_FALSE(BTPlayManager::Instance()->Tree(BTPlayManager::BT_TYPE::BT_FLY_OUT)->IsRunning());
    EXPECT_EQ(sent, std::vector<std::string>{"TurnReady"}) << "the play's end ran";
    EXPECT_EQ(core->Hitter()->gameObject()->Name(), "NewHitter_Home") << "the players of the new side";
}

}  // namespace
