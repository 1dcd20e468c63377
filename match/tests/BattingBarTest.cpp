/*
 * Drives the batting bar and the win card and checks what they show after a set number of frames.
 * A test result is placed in the match manager, and the bar's SetInfo and TurnRoulette work from
 * there, so the result has to be set before either call. A frame lasts 0.125 s here, and the
 * expected moments are counted in such frames. One bar serves every pass of a test, so each pass
 * hides it first, while the win card is given time to fade out between passes.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenColor.h"
#include "engine/tests/EngineFixture.h"
#include "match/live/BattingBar.h"
#include "match/live/GamePlayManager.h"
#include "match/live/MatchWidgets.h"
#include "match/live/WinCard.h"
#include "match/net/SCPlayResult.h"
#include "ui/TibLabelParser.h"

using engine::GameObject;
using match::net::SCPlayResult;
using match::net::TacticCard;

namespace {

// A match manager whose last result the test sets.
class ResultHolder : public GamePlayManager {
public:
    // Writes the stored result directly instead of going through OnPlayResult, so none of the
    // manager's reactions to a result run and the bar is tested alone.
    void Set(const SCPlayResult& result) { _playResultMsg = result; }
};

TacticCard Card(const char* name, int pf1, int pf2, bool fired) {
    TacticCard c;
    c.Name = name;
    c.Lv = 3;
    c.PF1Rate = pf1;
    c.PF2Rate = pf2;
    c.IsAvailable = true;
    c.IsActivateEffect = fired;
    return c;
}

class BattingBarTest : public enginetest::EngineTest {
protected:
    // The manager exists before the bar is built, and one frame runs before any test body starts.
    BattingBarTest() {
        manager = GameObject::Create("GamePlayManager")->AddComponent<ResultHolder>();
        bar = matchwidgets::BuildBattingBar(GameObject::Create("ui"));
        engine.Step();
    }
    float Alpha() const { return bar->GetComponent<gui::Panel>()->Alpha(); }
    gui::Sprite* Flash(const char* side) const {
        return bar->gameObject()->FindChild(side)->GetComponent<gui::Sprite>();
    }
    ResultHolder* manager = nullptr;
    BattingBar* bar = nullptr;
};

TEST_F(BattingBarTest, TheRouletteStopsAtTheDiceAndFlashesTheSegmentItStopsIn) {
    struct Case {
        TacticCard card;
        int dice;
        // In rows without a flash neither target nor flashWidth is compared; only the bar's alpha
        // is.
        int target;
        const char* flash;  // null: no roulette at all
        int flashWidth;
    };
    const int w = 500;
    // Each segment takes its rate as a share of the width: 30 of 100 gives 150 (w - 350) and 70
    // gives 350 (w - 150). Dice 30 is pulled back to 29 so that the pointer stops inside the left
    // segment, while 31 already lies in the right one and stays as it is.
    const Case cases[] = {
        {Card("CARD_CHASER", 30, 70, true), 30, 29, "FlashLeft",
         w - 350},  // a dice equal to PF1 points into it
        {Card("CARD_CHASER", 30, 70, true), 31, 31, "FlashRight", w - 150},
        {Card("CARD_HIT", 0, 0, true), 0, -1, "FlashLeft", w},    // one effect, no split: the whole bar
        {Card("CARD_CHASER", 60, 0, true), 50, 0, nullptr, 0},    // rates that make no roulette
        {Card("CARD_CHASER", 30, 70, false), 50, 0, nullptr, 0},  // nothing fired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card.Name + " " + std::to_string(c.card.PF1Rate) + " " + std::to_string(c.dice));
        // Without this the alpha left by the previous case could pass for, or spoil, the result of
        // this one.
        bar->Hide();
        SCPlayResult result;
        result.MyUseTacticCard = c.card;
        result.Dice = c.dice;
        manager->Set(result);
        bar->SetInfo();
        bar->TurnRoulette();
        engine.Step(3);
        if (!c.flash) {
            EXPECT_EQ(Alpha(), 0);
            continue;
        }
        EXPECT_EQ(Alpha(), 1);  // shown three frames after it was filled
        EXPECT_EQ(bar->Dice(), c.target);
        EXPECT_EQ(bar->GaugeAnim(), Flash(c.flash)->GetComponent<gui::ClipPlayer>());
        EXPECT_EQ(Flash(c.flash)->Width(), c.flashWidth);
        engine.Step(3);  // the pointer has arrived (0.6 s): the flash plays and the bar fades
        EXPECT_TRUE(bar->GaugeAnim()->IsPlaying());
        engine.Step(6);
        EXPECT_EQ(Alpha(), 0);
    }
}

// A fade within the three frames before a preview shows (a time-out's play, say) cancels the
// show, whether the bar was hidden or still showing the last preview.
TEST_F(BattingBarTest, AFadeBeforeTheDelayedShowKeepsTheBarHiddenAndTheWarningNamesTheFirstReason) {
    // The cost flag is on and the instant flag off, so the warning expected below belongs to the
    // instant check, not to the cost check.
    TacticCard card = Card("CARD_CHASER", 30, 70, false);
    card.IsAvailable = false;
    card.IsCostAvailable = true;
    card.IsInstantAvailable = false;
    for (bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "over the last preview" : "from hidden");
        bar->Hide();
        if (shownBefore) {
            bar->SetInfo(Card("CARD_HIT", 0, 0, false), true);
            engine.Step(3);
            ASSERT_EQ(Alpha(), 1);
        }
        bar->SetInfo(card, true);
        engine.Step(1);
        // One frame after SetInfo the show is still pending. The 12 frames that follow, 1.5 s,
        // outlast both the delay and the fade, so a show that had survived would be visible at the
        // end.
        bar->FadeOut(0.1f);
        engine.Step(12);
        EXPECT_EQ(Alpha(), 0);
        EXPECT_TRUE(bar->_goWarning->ActiveSelf());
        EXPECT_EQ(bar->_lbpWarning->Id(), "SelectCardError_002");
        EXPECT_EQ(bar->_lbCardLevel->Text(), "Lv.3");
    }
}

TEST_F(BattingBarTest, TheWinCardAppearsAfterASecondOverItsSpotAndStaysLongerWhenSuper) {
    auto* batter = GameObject::Create("batter");
    batter->transform().SetLocalPosition({-100, 50, 0});
    auto* pitcher = GameObject::Create("pitcher");
    pitcher->transform().SetLocalPosition({100, 300, 0});
    WinCard* card = matchwidgets::BuildWinCard(nullptr, batter, pitcher);
    engine.Step();
    for (bool super : {false, true}) {
        SCOPED_TRACE(super);
        // A true second argument places the card at the pitcher's spot, a false one at the
        // batter's. Tying it to super lets two passes cover both spots and both durations.
        card->SetSpriteAndMove("card_hit", !super, super);
        EXPECT_EQ(card->transform().LocalPosition(),
                  super ? batter->transform().LocalPosition() : pitcher->transform().LocalPosition());
        EXPECT_EQ(card->_goSuperEff->ActiveSelf(), super);
        engine.Step(8);  // 1.0 s
        EXPECT_EQ(card->_tweenColor->Direction(), 1);
        engine.Step(super ? 18 : 10);  // 2.25 s or 1.25 s later: still there
        EXPECT_EQ(card->_tweenColor->Direction(), 1);
        // One more frame is enough to turn the tween around, which pins the end of the stay to a
        // single frame.
        engine.Step();
        EXPECT_EQ(card->_tweenColor->Direction(), -1);  // asleep again
        engine.Step(8);
    }
}

}  // namespace
