// The tutorial match, headless: the scripted turns, the guide and the free turns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/tests/EngineFixture.h"
#include "match/boards/CardDeckBoardLiveMine.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/live/GamePlayManager.h"
#include "match/live/GamePlayScene.h"
#include "match/live/UIMainGameLive.h"
#include "match/net/SCMatchSucess.h"
#include "match/tutorial/TutorialManager.h"
#include "ui/TibTimer.h"

namespace {

using namespace match::net;
using P = PlayerPrefManager;

class TutorialTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::UseMemory();
        P::SetIntForKey(P::DECISION_TIME_01, 10);
        data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        data->IsTutorial = true;
        TutorialManager::FakeMatchSucess();
        BuildLiveMatchScene();
        screen = engine::GameObject::Find("UIMainGame")->GetComponent<UIMainGameLive>();
        match = GamePlayManager::Instance();
        mine = static_cast<CardDeckBoardLiveMine*>(screen->DeckBoardHome());
        engine.Step(1, 0.125);
        tutorial = TutorialManager::Instance();
    }
    void Step(float seconds) { engine.Step(static_cast<int>(seconds / 0.125f), 0.125); }
    TacticCardBtnSlot* View(int i) const {
        return mine->_listTacticCardBtnSlot[static_cast<std::size_t>(i)].get();
    }
    // Plays a hand card by two taps, then lets the scripted result run through the showdown.
    void Decide(int view) {
        screen->OnClickCard(View(view));
        screen->OnClickCard(View(view));
        Step(0.5f);   // sent to the script
        Step(1.75f);  // card-in, and the held showdown's text after half a second
    }

    GlobalData* data = nullptr;
    UIMainGameLive* screen = nullptr;
    GamePlayManager* match = nullptr;
    CardDeckBoardLiveMine* mine = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST(TutorialCards, TutorialCardsAreLevelTenFromTheirRow) {
    TacticCard offensive = TutorialManager::MakeTempTacticCard("CARD_OFFENSIVE");
    EXPECT_EQ(offensive.Cost, 4);
    EXPECT_EQ(offensive.UseType, TacticCardUseType::INSTANT);
    EXPECT_EQ(offensive.Target, TacticCardTarget::BOTH);
    TacticCard maxpitch = TutorialManager::MakeTempTacticCard("CARD_MAXPITCH");
    EXPECT_EQ(maxpitch.Lv, 10);
    EXPECT_EQ(maxpitch.Cost, 3);
    EXPECT_EQ(maxpitch.Target, TacticCardTarget::PITCHER);
    EXPECT_TRUE(maxpitch.IsShown && maxpitch.IsAvailable);
    TacticCard sudden = TutorialManager::MakeTempTacticCard("CARD_SUDDEN");
    EXPECT_EQ(sudden.PF1Rate + sudden.PF2Rate, 100);
}

TEST_F(TutorialTest, TheGuideWalksTheFirstTurnAndHoldsTheShowdownForItsText) {
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Turn(), 0);
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_01");
    tutorial->OnClickBlackBg();
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_02");
    ASSERT_EQ(tutorial->NowHighlights().size(), 1u);
    EXPECT_EQ(tutorial->NowHighlights()[0].get(), View(4)->gameObject());
    EXPECT_TRUE(tutorial->_goTouchHelp->ActiveSelf());
    tutorial->OnClickBlackBg();  // only playing the pointed card goes on
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_02");
    EXPECT_TRUE(tutorial->_desc->ActiveSelf());
    EXPECT_EQ(View(4)->TacticCard()->Name, "CARD_MAXPITCH");
    EXPECT_TRUE(mine->_timer->IsCounting() == false);  // the tutorial lets the player think
    Decide(4);
    EXPECT_EQ(P::GetIntForKey(P::TUTORIAL_PROGRESSED), -1);
    EXPECT_TRUE(tutorial->IsGameStop());
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_03");
    EXPECT_EQ(tutorial->NowHighlights().size(), 2u);
    tutorial->OnClickBlackBg();  // resumes the showdown, the play follows, then the next turn
    EXPECT_FALSE(tutorial->IsGameStop());
    Step(4);
    EXPECT_EQ(tutorial->Turn(), 1);
    EXPECT_EQ(tutorial->CurrentText(), "TutorialManager_04");
}

TEST_F(TutorialTest, FreeTurnsGrowTheCostsAndTheScriptEndsTheMatch) {
    // Through the three scripted turns, straight to the free ones.
    for (int view : {4, 2, 2}) {
        for (int i = 0; i < 3 && tutorial->NowHighlights().size() != 1; ++i) tutorial->OnClickBlackBg();
        Decide(view);
        for (int i = 0; i < 3 && tutorial->IsGameStop(); ++i) tutorial->OnClickBlackBg();
        Step(4);
    }
    ASSERT_EQ(tutorial->Turn(), 3);
    std::vector<int> mineCosts, botCosts;
    for (int turn = 0; turn < 3; ++turn) {
        mineCosts.push_back(match->TurnStartMsg().RemainCost);
        botCosts.push_back(match->TurnStartMsg().OpponentRemainCost);
        EXPECT_EQ(View(0)->TacticCard()->Name, "CARD_WAITING");
        Decide(0);  // called strikes, no guide any more
        EXPECT_FALSE(tutorial->IsGameStop());
        Step(4);
    }
    EXPECT_EQ(mineCosts, (std::vector<int>{7, 10, 13}));
    EXPECT_EQ(botCosts, (std::vector<int>{8, 11, 14}));
    // The scripted turn 2 left 1 strike: two more make a strike-out, the third a strike again.
    EXPECT_EQ(tutorial->LastPlayResult().OutCount, 1);
    EXPECT_EQ(tutorial->LastPlayResult().StrikeCount, 1);
    Decide(2);  // a free-turn roulette hit wins the match
    const SCPlayResult& last = tutorial->LastPlayResult();
    EXPECT_TRUE(last.IsGameEnd);
    EXPECT_EQ(last.GameResult, WinLoseDraw::WIN);
    EXPECT_GT(last.Dice, last.MyUseTacticCard.PF1Rate + 1);
    EXPECT_LT(last.Dice, 100);
    EXPECT_EQ(P::GetIntForKey(P::TUTORIAL_PROGRESSED), 1);
}

}  // namespace
