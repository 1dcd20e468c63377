// The match manager and the match screen, headless, on a scene built as the live match scene is,
// with a match manager that records what it would send.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/tests/EngineFixture.h"
#include "match/live/EmoticonBtnSlot.h"
#include "match/live/EmoticonManager.h"
#include "match/live/EmoticonSlot.h"
#include "match/live/FieldLink.h"
#include "match/live/GamePlayManager.h"
#include "match/live/GamePlayScene.h"
#include "match/live/Scoreboard.h"
#include "match/live/UIMainGameLive.h"
#include "match/net/SCMatchSucess.h"
#include "ui/TibSpriteChanger.h"

namespace {

using namespace match::net;
using OutType = UIMainGame::OutType;
using ResultType = UIMainGame::ResultType;

// Overriding the senders keeps a test off the network: each call becomes one line of text in a
// list the test can compare, in the order the calls came. Card names and emoticon indices are part
// of the text, so a wrong argument shows up as well as a missing or repeated call.
class RecordingMatch : public GamePlayManager {
public:
    explicit RecordingMatch(std::vector<std::string>* sent) : sent_(sent) {}
    void SendTurnReady() override { sent_->push_back("TurnReady"); }
    void SendPlay(const TacticCard& card) override { sent_->push_back("Play " + card.Name); }
    void SendChat(int index) override { sent_->push_back("Chat " + std::to_string(index)); }
    void SendRematch() override { sent_->push_back("Rematch"); }

private:
    // Borrowed from the fixture, which clears it between steps; the manager neither owns nor
    // resets it.
    std::vector<std::string>* sent_;
};

// Build is separate from SetUp so that a test can first choose the side, the preferences or the
// field driver that the scene picks up while starting. Until Build has run, match and screen are
// null.
class MatchScreenTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::UseMemory();
        // GlobalData has to exist before SetSide, which writes through this pointer. A test that
        // destroys all objects must create it again and call SetSide again if it depends on the
        // side.
        data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        SetSide(TeamType::HOME);
    }

    // The scene; the recording manager claims the match before the scene's own one wakes.
    void Build(bool tutorial = false) {
        // The tutorial flag goes in before the manager is created, because the start already
        // depends on it: a tutorial match sends no turn-ready.
        data->IsTutorial = tutorial;
        match = engine::GameObject::Create("RecordingMatch")->AddComponent<RecordingMatch>(&sent);
        BuildLiveMatchScene();
        screen = engine::GameObject::Find("UIMainGame")->GetComponent<UIMainGameLive>();
        // The manager was made before the screen existed, so the two are joined by hand here,
        // ahead of the first frame.
        match->SetUIMainGame(screen);
        // One frame lets the start routines run. Outside the tutorial, sent already holds the
        // start's "TurnReady" afterwards, so a test interested in later sends clears the list
        // first.
        engine.Step(1, 0.125);
    }

    // Replaces the whole match-success record. It may be called after Build too, since IsOffense
    // looks the side up on each call.
    void SetSide(TeamType side) {
        auto success = std::make_shared<SCMatchSucess>();
        success->HomeAway = side;
        data->SetMatchSuccess(success);
    }

    // The inning is set to 1 because a fresh manager still stands at inning 0. Fields not set here
    // keep their defaults, and tests change the ones they need on the returned copy.
    static SCPlayResult Result(PitchingResultType pitch) {
        SCPlayResult r;
        r.PitchingResult = pitch;
        r.Inning = 1;
        return r;
    }

    bool ResultShown(ResultType type) const {
        // The enum value is the index into the screen's list, so the order of the scene's result
        // objects has to match ResultType. OutShown relies on the same rule for OutType.
        return screen->_listGoResult[static_cast<std::size_t>(type)]->ActiveSelf();
    }
    // Complements ResultShown: a count of 1 proves that no label of an earlier result stayed on
    // beside the expected one.
    int ResultsShown() const {
        int n = 0;
        for (auto& go : screen->_listGoResult) n += go->ActiveSelf() ? 1 : 0;
        return n;
    }
    bool OutShown(OutType type) const {
        return screen->_listGoOut[static_cast<std::size_t>(type)]->ActiveSelf();
    }

    GlobalData* data = nullptr;
    RecordingMatch* match = nullptr;
    UIMainGameLive* screen = nullptr;
    std::vector<std::string> sent;
};

TEST_F(MatchScreenTest, IsOffenseFollowsTheSideAndTheHalf) {
    Build();
    struct Case {
        GamePlayManager::PLAY_TYPE type;
        TeamType side;
        InningMode half;
        bool offense;
    };
    // The home team bats in the bottom half and the away team in the top. In the replay rows the
    // recorded side does not count: AWAY in the top half is offense live but not in a replay,
    // where the viewer is treated as the home team.
    const Case cases[] = {
        {GamePlayManager::PLAY_TYPE::LIVE, TeamType::HOME, InningMode::TOP, false},
        {GamePlayManager::PLAY_TYPE::LIVE, TeamType::HOME, InningMode::BOTTOM, true},
        {GamePlayManager::PLAY_TYPE::LIVE, TeamType::AWAY, InningMode::TOP, true},
        {GamePlayManager::PLAY_TYPE::LIVE, TeamType::AWAY, InningMode::BOTTOM, false},
        {GamePlayManager::PLAY_TYPE::REPLAY, TeamType::AWAY, InningMode::TOP, false},
        {GamePlayManager::PLAY_TYPE::REPLAY, TeamType::HOME, InningMode::BOTTOM, true},
    };
    for (const auto& c : cases) {
        SetSide(c.side);
        match->SetPlayType(c.type);
        // PlayResultMsg returns the stored result itself, so the half can be switched in place
        // without sending a new result.
        match->PlayResultMsg().InningMode = c.half;
        EXPECT_EQ(match->IsOffense(), c.offense)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.side) << " " << static_cast<int>(c.half);
    }
    // Without a match-success record the player is taken as the home team, and nothing breaks.
    match->SetPlayType(GamePlayManager::PLAY_TYPE::LIVE);
    data->SetMatchSuccess(nullptr);
    // The top half is the telling one here: an away player would bat in it, so a false answer
    // shows that the home side was assumed.
    match->PlayResultMsg().InningMode = InningMode::TOP;
    EXPECT_FALSE(match->IsOffense());
}

TEST_F(MatchScreenTest, BeforeTheFirstResultOnlyTheAwaySideBats) {
    // The side is set before Build because the first turn label is chosen during the start.
    SetSide(TeamType::AWAY);
    Build();
    EXPECT_TRUE(match->IsOffense());
    EXPECT_EQ(screen->_TurnStartLabel->Text(), "TurnStartLabel_001");
    // No rebuild is needed for the second check; the answer follows the new record at once.
    SetSide(TeamType::HOME);
    EXPECT_FALSE(match->IsOffense());
}

TEST_F(MatchScreenTest, StartSendsOneTurnReadyAndTheFirstBannerShowsInningOne) {
    Build();
    // Build has run a single frame so far: the turn-ready is out, but the inning stays 0 until the
    // opening fade is over.
    EXPECT_EQ(sent, std::vector<std::string>{"TurnReady"});
    EXPECT_EQ(match->PlayResultMsg().Inning, 0);
    engine.Step(8, 0.125);  // the fade ends
    EXPECT_EQ(match->PlayResultMsg().Inning, 1);
    EXPECT_EQ(screen->Scoreboard()->_lbInning->Text(), "1") << "the scoreboard agrees with the banner";
    EXPECT_TRUE(screen->_goInning->ActiveSelf());
    EXPECT_TRUE(screen->_sprInningUp->gameObject()->ActiveSelf());
    EXPECT_FALSE(screen->_sprInningDown->gameObject()->ActiveSelf());
    // The end of the fade moves the inning to 1 without announcing the turn a second time.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MatchScreenTest, TheTutorialMatchSendsNoTurnReadyAtStart) {
    Build(true);
    EXPECT_TRUE(match->IsTutorial());
    EXPECT_TRUE(sent.empty());
}

// Without a field in the scene a play is over at once: its result label shows and the end-of-play
// step runs, so the match goes on.
TEST_F(MatchScreenTest, EachPitchingResultPicksItsTreeAndItsLabel) {
    Build();
    struct Case {
        int pitch;
        int tree;
        int result;  // -1: no result label
        const char* state;
    };
    // The tree and the label are chosen independently. Pitches 2, 3, 11, 17 and 20 all use tree 2,
    // yet 2 and 20 show label 1, 17 shows label 2, and 3 and 11 show a state sprite instead. The
    // last two rows, -1 and 24, lie outside the known results and fall back to tree 0 with nothing
    // shown.
    const Case cases[] = {
        {0, 0, -1, ""},          {1, 1, 0, ""},    {2, 2, 1, ""},    {3, 2, -1, "baseOn"},
        {4, 1, -1, "strikeOut"}, {5, 8, -1, ""},   {6, 3, 3, ""},    {7, 4, 4, ""},
        {8, 5, 5, ""},           {9, 6, 6, ""},    {10, 9, -1, ""},  {11, 2, -1, "intentionalWalk"},
        {12, 10, -1, ""},        {13, 11, -1, ""}, {14, 12, -1, ""}, {15, 3, -1, ""},
        {16, 7, -1, ""},         {17, 2, 2, ""},   {18, 1, 0, ""},   {19, 16, -1, "hitbypitch"},
        {20, 2, 1, ""},          {21, 13, -1, ""}, {22, 14, -1, ""}, {23, 15, -1, ""},
        {-1, 0, -1, ""},         {24, 0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(UIMainGame::BTTypeOf(c.pitch), c.tree);
        // All rows share one scene, so the previous row's label has to be cleared or the count
        // below would include it.
        screen->HideUI();
        match->SetPlayResultMsg(Result(static_cast<PitchingResultType>(c.pitch)));
        screen->ShowResultFinal();
        EXPECT_EQ(ResultsShown(), c.result < 0 ? 0 : 1);
        if (c.result >= 0) {
            EXPECT_TRUE(ResultShown(static_cast<ResultType>(c.result)));
        }
        // An empty state string means that the state object must be hidden; the sprite name is
        // compared only when one is expected.
        EXPECT_EQ(screen->_goState->ActiveSelf(), *c.state != '\0');
        if (*c.state) {
            EXPECT_EQ(screen->_sprChangerState->oldSpriteName, c.state);
        }
    }
}

// Walks the decisions taken when a play ends: whether the next turn is requested, whether the
// runners are cleared, and what happens to the saved tutorial progress.
TEST_F(MatchScreenTest, EndOfPlayBranches) {
    struct Case {
        const char* name;
        bool gameEnd, sideChange, inningChange, tutorial;
        int progressBefore, progressAfter;
        std::vector<std::string> sends;  // after the start's own turn-ready
    };
    // A game end sends nothing, even together with a side change, and neither does a tutorial
    // play. Outside the tutorial a game end raises the progress to 3 from -1 or 1 but leaves 0
    // alone; in the tutorial row it stays at 1.
    const Case cases[] = {
        {"plain play", false, false, false, false, 3, 3, {"TurnReady"}},
        {"side change", false, true, false, false, 3, 3, {"TurnReady"}},
        {"inning change", false, false, true, false, 3, 3, {"TurnReady"}},
        {"game end at -1", true, false, false, false, -1, 3, {}},
        {"game end at 1 with a side change", true, true, false, false, 1, 3, {}},
        {"game end at 0", true, false, false, false, 0, 0, {}},
        {"tutorial game end", true, false, false, true, 1, 1, {}},
        {"tutorial play", false, false, false, true, 1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a match that has not ended, so the whole world is rebuilt. This also
        // destroys the GlobalData from SetUp, which is why data and the side are set up again
        // below.
        engine.DestroyAll();
        engine.Step(1, 0.125);
        data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        SetSide(TeamType::HOME);
        sent.clear();
        // Written for every row, since the value left by the row before would otherwise carry
        // over.
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, c.progressBefore);
        Build(c.tutorial);
        // Drops what the start itself sent, so that the comparison covers the end of the play
        // alone.
        sent.clear();
        auto result = Result(PitchingResultType::HIT);
        result.IsGameEnd = c.gameEnd;
        result.IsOffensiveDefensiveChange = c.sideChange;
        result.IsInningChange = c.inningChange;
        // One runner already stands on first and one comes from no base, so a reset is visible in
        // both the current and the destination base.
        result.Runners = {{1, BaseType::B1, BaseType::B2, false}, {2, BaseType::NONE, BaseType::B1, false}};
        match->OnPlayResult(result);
        // With no field linked, this call runs through to the end-of-play step before it returns,
        // so the results can be checked without stepping the engine.
        screen->PlayBall();
        EXPECT_EQ(sent, c.sends);
        EXPECT_EQ(PlayerPrefManager::GetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED), c.progressAfter);
        if (c.gameEnd) {
            EXPECT_FALSE(match->IsTutorial());
        }
        // The game end takes precedence: the row with both a game end and a side change keeps its
        // runners, and the first one is still on first base.
        const bool reset = !c.gameEnd && (c.sideChange || c.inningChange);
        if (reset) {
            for (const auto& runner : match->ListRunnerInfo()) {
                EXPECT_EQ(runner.CurrentBase, BaseType::NONE);
                EXPECT_EQ(runner.DestinationBase, BaseType::NONE);
            }
        } else {
            EXPECT_EQ(match->ListRunnerInfo()[0].CurrentBase, BaseType::B1);
        }
    }
}

TEST_F(MatchScreenTest, TheRunnerListIsTheLastResultsOwnRecords) {
    Build();
    auto first = Result(PitchingResultType::HIT);
    first.Runners = {{1, BaseType::B1, BaseType::B2, false}, {2, BaseType::B2, BaseType::B3, false}};
    match->OnPlayResult(first);
    auto second = Result(PitchingResultType::DOUBLE_HIT);
    second.Runners = {{3, BaseType::NONE, BaseType::B2, false}};
    match->OnPlayResult(second);
    // The second result's single runner replaces the first result's two; the lists are not merged.
    ASSERT_EQ(match->ListRunnerInfo().size(), 1u);
    EXPECT_EQ(match->ListRunnerInfo()[0].BattingOrder, 3);
    // The list is a view into the stored result and not a copy, so marking a runner out through it
    // must show in PlayResultMsg as well.
    match->ListRunnerInfo()[0].IsOut = true;
    EXPECT_TRUE(match->PlayResultMsg().Runners[0].IsOut);
}

TEST_F(MatchScreenTest, RunnerOutsMapToTheirBaseAndEverythingElseToHome) {
    Build();
    // The values are cast from plain integers to reach the fallback: 0, which is BaseType::NONE,
    // and 9 both end at the home sign.
    const std::pair<int, OutType> cases[] = {{1, OutType::B1},   {2, OutType::B2},   {3, OutType::B3},
                                             {4, OutType::HOME}, {0, OutType::HOME}, {9, OutType::HOME}};
    for (auto [base, out] : cases) {
        screen->HideUI();
        match->OnRunnerOut(static_cast<BaseType>(base));
        EXPECT_TRUE(OutShown(out)) << base;
    }
}

TEST_F(MatchScreenTest, ScoreboardCountsRunsStepwiseAndRaisesAMercyWarningOnce) {
    Build();
    auto* board = screen->Scoreboard();
    auto result = Result(PitchingResultType::HIT);
    result.BallCount = 2;
    result.StrikeCount = 1;
    result.OutCount = 0;
    result.AwayScore = 2;
    match->SetPlayResultMsg(result);
    board->SetScoreBoard();
    // Turns a row of dots into on/off flags. Dots light from the left, so a ball count of 2 on
    // four dots reads true, true, false, false.
    auto shown = [](const auto& dots) {
        std::vector<bool> v;
        for (auto& d : dots) v.push_back(d->ActiveSelf());
        return v;
    };
    EXPECT_EQ(shown(board->_listGoDotBall), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(shown(board->_listGoDotStrike), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shown(board->_listGoDotOut), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(board->IsTwoOut());

    // The top half: the away label climbs to the result's score and stops there.
    match->PlayResultMsg().AwayScore = 4;
    std::vector<std::string> away;
    for (int i = 0; i < 3; ++i) {
        // Each call adds one run to the label of the batting side and is capped by the stored
        // result. From 2 with a result of 4 the label reads 3, then 4, and the third call leaves
        // it at 4. The home label is untouched in the top half.
        screen->AddScore();
        away.push_back(board->_lbScoreAway->Text());
    }
    EXPECT_EQ(away, (std::vector<std::string>{"3", "4", "4"}));
    EXPECT_EQ(board->_lbScoreHome->Text(), "0");

    // Messages are created as children of the two pivots, so the child counts tell how many are
    // still on screen.
    auto messages = [&] {
        return screen->_tfHomeWarningPivot->ChildCount() + screen->_tfAwayWarningPivot->ChildCount();
    };
    SCTurnStart turn;
    // With both flags set the home warning wins: its sprite and message appear and the away sprite
    // stays off. The away warning gets its turn further down, once the home flag is cleared.
    turn.IsWarningMercyRuleHome = true;
    turn.IsWarningMercyRuleAway = true;
    match->SetTurnStartMsg(turn);
    board->SetScoreBoard();
    EXPECT_TRUE(board->_sprHomeMercyRuleWarning->gameObject()->ActiveSelf());
    EXPECT_FALSE(board->_sprAwayMercyRuleWarning->gameObject()->ActiveSelf());
    EXPECT_EQ(screen->_tfHomeWarningPivot->ChildCount(), 1);
    board->SetScoreBoard();  // still on: no new message
    EXPECT_EQ(messages(), 1);
    match->SetTurnStartMsg(SCTurnStart{});
    board->SetScoreBoard();
    turn.IsWarningMercyRuleHome = false;
    match->SetTurnStartMsg(turn);
    board->SetScoreBoard();  // off in between, on again: a message again
    EXPECT_EQ(screen->_tfAwayWarningPivot->ChildCount(), 1);
    // No frame has passed since the first message, so it is still there next to the new one.
    EXPECT_EQ(messages(), 2);
    // Two overlapping messages, each gone once its own fade ends.
    engine.Step(13, 0.125);
    EXPECT_EQ(messages(), 0);
}

TEST_F(MatchScreenTest, EmoticonsShowOnePerSideAndIgnoreUnknownIndices) {
    // Saved before Build because the emoticon manager picks the visible button table from it while
    // starting.
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_EMOTICON, 2);
    Build();
    auto* emoticons = EmoticonManager::Instance();
    ASSERT_NE(emoticons, nullptr);
    EXPECT_FALSE(emoticons->_EmoticonBtnTables[0]->ActiveSelf());
    EXPECT_TRUE(emoticons->_EmoticonBtnTables[2]->ActiveSelf());
    auto active = [](const std::vector<engine::Ref<EmoticonSlot>>& slots) {
        std::vector<int> on;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i]->gameObject()->ActiveSelf()) on.push_back(static_cast<int>(i));
        return on;
    };
    ASSERT_EQ(emoticons->_opponentEmoticonSlots.size(), 24u);
    // There are 24 slots, so valid indices run from 0 to 23; 24 and -1 test both edges. Index 5
    // replaces 3, and the two bad ones neither show anything nor hide 5.
    for (int index : {3, 5, 24, -1}) {
        SCChat chat;
        chat.EmoticonIndex = index;
        match->OnChat(chat);
    }
    EXPECT_EQ(active(emoticons->_opponentEmoticonSlots), std::vector<int>{5});

    emoticons->OnClickEmoticon();
    EXPECT_TRUE(emoticons->IsOpenEmoticon());
    // EMO_23 of the third set.
    auto* button = engine::GameObject::Find("EMO_23");
    ASSERT_NE(button, nullptr);
    button->GetComponent<EmoticonBtnSlot>()->OnClickSlot();
    // The number in the button's name is not the index that is sent: EMO_23 sends 18, and the same
    // index lights the player's own slot. The opponent's slot 5 stays on, as the two sides are
    // tracked apart.
    EXPECT_EQ(sent.back(), "Chat 18");
    EXPECT_EQ(active(emoticons->_myEmoticonSlots), std::vector<int>{18});
    EXPECT_EQ(active(emoticons->_opponentEmoticonSlots), std::vector<int>{5});
    EXPECT_FALSE(emoticons->IsOpenEmoticon());

    // Switching the tutorial on in a running match takes effect on the next click: the panel stays
    // shut.
    match->SetIsTutorial(true);
    emoticons->OnClickEmoticon();
    EXPECT_FALSE(emoticons->IsOpenEmoticon());
}

// In the tutorial an emoticon is lifted above the tutorial's highlight, once however often it shows;
// outside it, with the tutorial done, it keeps its depth.
TEST_F(MatchScreenTest, TheTutorialLiftsAnEmoticonOnce) {
    const std::pair<bool, int> cases[] = {{true, 50}, {false, 0}};
    for (auto [tutorial, lift] : cases) {
        SCOPED_TRACE(tutorial);
        engine.DestroyAll();
        engine.Step(1, 0.125);
        data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::TUTORIAL_PROGRESSED, 2);
        Build(tutorial);
        auto* slot = EmoticonManager::Instance()->_myEmoticonSlots[4].get();
        auto* face = slot->gameObject()->GetComponent<gui::Sprite>();
        const int before = face->Depth();
        // Showing it three times must give a lift of 50 in total, not 150, so the slot has to
        // remember that it was already raised.
        for (int i = 0; i < 3; ++i) slot->SetActive(true);
        EXPECT_EQ(face->Depth(), before + lift);
    }
}

// With a field linked in, the screen hands it each play and waits for the field's end of play; a
// change of sides rebuilds the field and hides the runner actors it has.
TEST_F(MatchScreenTest, ALinkedFieldPlaysEachResultAndIsResetAtASideChange) {
    std::vector<std::string> field;
    FieldLink::Driver driver;
    // Returning true tells the screen that the field has taken the play, so PlayBall leaves it
    // open. The recorded number is the tree from BTTypeOf, which is 6 for a home run.
    driver.PlayBT = [&](int type) {
        field.push_back("PlayBT " + std::to_string(type));
        return true;
    };
    driver.ResetPlayerPosition = [&] { field.push_back("Reset"); };
    driver.SetGround = [&] { field.push_back("Ground"); };
    driver.SetPlayers = [&] { field.push_back("Players"); };
    // Four actors against the five runner records below: the field is told about indices 0 to 3,
    // while the fifth record must still be cleared.
    driver.RunnerCount = [] { return std::size_t{4}; };
    driver.SetRunnerInfo = [&](std::size_t i, const RunnerInfo& r) {
        field.push_back("Runner " + std::to_string(i) + " " +
                        std::to_string(static_cast<int>(r.CurrentBase)));
    };
    // Linked before Build so that the scene starts with a field. The callbacks hold references to
    // the local list, so the driver must be unlinked before this test returns.
    FieldLink::SetDriver(driver);
    Build();
    sent.clear();
    match->OnTurnReady(SCTurnStart{});
    auto result = Result(PitchingResultType::HOMERUN);
    result.IsOffensiveDefensiveChange = true;
    result.Runners.assign(5, RunnerInfo{1, BaseType::B1, BaseType::HOME, false});
    match->OnPlayResult(result);
    screen->PlayBall();
    EXPECT_TRUE(sent.empty()) << "the field's play is still running";
    screen->ShowResultFinal();
    EXPECT_TRUE(ResultShown(ResultType::HOMERUN));
    // The scripted driver never reports an end of play, so the test does it by hand. This call
    // finishes the play and lets the next turn-ready go out.
    screen->OnFinishResultFinal();
    FieldLink::SetDriver({});
    // The runners' base is logged as a number and 0 is NONE, so these entries show records that
    // were already cleared when the actors received them.
    EXPECT_EQ(field, (std::vector<std::string>{"Reset", "PlayBT 6", "Ground", "Players", "Runner 0 0",
                                               "Runner 1 0", "Runner 2 0", "Runner 3 0"}));
    EXPECT_EQ(sent, std::vector<std::string>{"TurnReady"});
    EXPECT_EQ(match->ListRunnerInfo()[4].CurrentBase, BaseType::NONE)
        << "a record beyond the actors is reset too";
}

// A replay's recorded events by time; each dispatch records the frame it came in.
class ScriptedReplay : public GamePlayManager {
public:
    // The times are kept by value, but the frame list belongs to the caller and must outlive this
    // object.
    ScriptedReplay(std::vector<long long> times, std::vector<int>* frames)
        : times_(std::move(times)), frames_(frames) {}
    // Set by the test before each engine step; it stays 0 for anything dispatched while the pump
    // is being started.
    int frame = 0;

protected:
    int ReplayEventCount() const override { return static_cast<int>(times_.size()); }
    long long ReplayEventTime(int index) const override { return times_[static_cast<std::size_t>(index)]; }
    void DispatchReplayEvent(int /*index*/) override { frames_->push_back(frame); }

private:
    std::vector<long long> times_;
    std::vector<int>* frames_;
};

TEST_F(MatchScreenTest, TheReplayPumpSendsAtMostOneDueEventPerFrame) {
    struct Case {
        const char* name;
        std::vector<long long> times;  // ms
        std::vector<int> frames;       // 0.125 s frames, 0 = the frame the pump starts
    };
    // Events due together still go out one per frame. In the spread row, 250 ms is reached in
    // frame 2 (2 x 125 ms), and 300 ms has passed by frame 3 at 375 ms.
    const Case cases[] = {
        {"no events", {}, {}},
        {"three due at once", {0, 0, 0}, {0, 1, 2}},
        {"spread", {0, 250, 300}, {0, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> frames;
        auto* replay = engine::GameObject::Create("Replay")->AddComponent<ScriptedReplay>(c.times, &frames);
        replay->SetPlayType(GamePlayManager::PLAY_TYPE::REPLAY);
        // Starting the routine runs it up to its first wait, so an event at time 0 is dispatched
        // here, before any engine step, and is recorded as frame 0.
        replay->StartRoutine(replay->SendNextReplayEvent());
        // Six frames cover 750 ms, well past the latest event, so a surplus dispatch would show up
        // in the list.
        for (int f = 1; f <= 6; ++f) {
            replay->frame = f;
            engine.Step(1, 0.125);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(replay->ReplayEventIndex(), static_cast<int>(c.times.size()));
        // Removed before the row ends, because the replay writes into this row's local frame list
        // and must not run on into the next row.
        engine::Destroy(replay->gameObject());
        engine.Step(1, 0.125);
    }
}

}  // namespace
