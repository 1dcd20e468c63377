// The live card boards and their hand cards, headless, on the live match scene with a match
// manager that records what it would send.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/PlayerPrefManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Texture.h"
#include "engine/tests/EngineFixture.h"
#include "match/boards/CardDeckBoardLiveMine.h"
#include "match/boards/CardDeckBoardLiveOther.h"
#include "match/boards/CostIcon.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/live/BattingBar.h"
#include "match/live/GamePlayManager.h"
#include "match/live/GamePlayScene.h"
#include "match/live/UIMainGameLive.h"
#include "match/live/WinCard.h"
#include "match/net/SCMatchSucess.h"
#include "ui/ObtainerTemplates.h"
#include "ui/TibTimer.h"

namespace {

using namespace match::net;
using ANIM = CardDeckBoard::CARD_ANIM;

// Replaces only the two sends, so the manager's real handling of turns and results still drives
// the boards, and what would have gone to the server lands in a list instead.
class RecordingMatch : public GamePlayManager {
public:
    explicit RecordingMatch(std::vector<std::string>* sent) : sent_(sent) {}
    void SendTurnReady() override { sent_->push_back("TurnReady"); }
    void SendPlay(const TacticCard& card) override { sent_->push_back("Play " + card.Name); }

private:
    std::vector<std::string>* sent_;
};

// Every availability flag is on, so a test switches off just the one it is about. The cost of 2 is
// what the cost tests subtract when a card is decided.
TacticCard Card(const char* name, TacticCardUseType use = TacticCardUseType::NORMAL, bool fired = false) {
    TacticCard c;
    c.Name = name;
    c.UseType = use;
    c.IsActivateEffect = fired;
    c.IsAvailable = c.IsCostAvailable = c.IsInstantAvailable = c.IsConditionAvailable = true;
    c.IsShown = true;
    c.Cost = 2;
    c.Lv = 1;
    return c;
}

// Builds the live match scene around the recording manager for each test. Tests feed it through
// TurnStart and OnPlayResult, act through the screen's click and drag handlers, and then step time
// and look at the boards and at what was sent.
class CardBoardTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // Has to come before the decision times are written, so that they go to memory and not to
        // the stored preferences.
        engine::Prefs::UseMemory();
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::DECISION_TIME_01, 10);
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::DECISION_TIME_02, 5);
        PlayerPrefManager::SetIntForKey(PlayerPrefManager::DECISION_TIME_03, 3);
        auto* data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
        auto success = std::make_shared<SCMatchSucess>();
        success->HomeAway = TeamType::AWAY;  // bats in the top half
        success->OpponentTeamName = "Rivals";
        success->OpponentCountry = "KR";
        // The match data is in place before the scene is built, because the opponent's board takes
        // the team name and flag from it.
        data->SetMatchSuccess(success);
        match = engine::GameObject::Create("RecordingMatch")->AddComponent<RecordingMatch>(&sent);
        BuildLiveMatchScene();
        screen = engine::GameObject::Find("UIMainGame")->GetComponent<UIMainGameLive>();
        match->SetUIMainGame(screen);
        // DeckBoardHome is the player's own board even though the player is the away team here:
        // these names are about the screen, not about HomeAway.
        mine = static_cast<CardDeckBoardLiveMine*>(screen->DeckBoardHome());
        other = static_cast<CardDeckBoardLiveOther*>(screen->DeckBoardAway());
        engine.Step(1, 0.125);
        // Drops whatever was sent while the scene started, so each test begins with an empty list.
        sent.clear();
    }

    // Hands the turn to the manager as if the server had sent it. The player's displayed cost is
    // half a point above the whole cost, which lets tests tell the gauge, drawn from the displayed
    // value, from the whole count.
    void TurnStart(std::vector<TacticCard> hand, int cost = 5, int opponentCost = 5) {
        SCTurnStart turn;
        turn.MyDrawCards = std::move(hand);
        turn.RemainCost = cost;
        turn.DisplayCost = static_cast<float>(cost) + 0.5f;
        turn.OpponentRemainCost = opponentCost;
        turn.OpponentDisplayCost = static_cast<float>(opponentCost);
        match->OnTurnReady(turn);
    }
    std::vector<TacticCard> Hand(int n) {
        // Six names are listed, so n must not exceed 6. Six is one more than the board has views,
        // which the dealing test relies on; views 0, 1 and 2 hold CARD_HIT, CARD_CHASER and
        // CARD_BUNT.
        static const char* names[] = {"CARD_HIT",     "CARD_CHASER", "CARD_BUNT",
                                      "CARD_CONTACT", "CARD_HIT",    "CARD_BUNT"};
        std::vector<TacticCard> hand;
        for (int i = 0; i < n; ++i) hand.push_back(Card(names[i]));
        return hand;
    }
    TacticCardBtnSlot* View(int i) const {
        return mine->_listTacticCardBtnSlot[static_cast<std::size_t>(i)].get();
    }
    float TimerSeconds() const { return mine->_timer->GetRemainTime(); }
    // Runs whole frames of 0.125 s and cuts off any remainder, so a time should be a multiple of
    // 0.125: 2.5 s is 20 frames, while 0.3 s would be only 2.
    void Step(float seconds) { engine.Step(static_cast<int>(seconds / 0.125f), 0.125); }

    std::vector<std::string> sent;
    RecordingMatch* match = nullptr;
    UIMainGameLive* screen = nullptr;
    CardDeckBoardLiveMine* mine = nullptr;
    CardDeckBoardLiveOther* other = nullptr;
};

// The result is seen from the first card's side. A win is super only if the own card is INSTANT; a
// loss is super if either card is. Only super results carry the delay. When both or neither fired
// it is a draw, whatever the types, and an own card of type NONE otherwise gives no animation.
TEST(CardBoardRules, ShowdownFromEachSide) {
    using U = TacticCardUseType;
    struct Case {
        bool ownFired, otherFired;
        U own, other;
        std::optional<ANIM> anim;
        bool hasDelay;
    };
    const Case cases[] = {
        {true, false, U::INSTANT, U::NORMAL, ANIM::CARD_SUPER_WIN, true},
        {true, false, U::NORMAL, U::INSTANT, ANIM::CARD_WIN, false},
        {true, false, U::NONE, U::NORMAL, std::nullopt, false},
        {false, true, U::INSTANT, U::NORMAL, ANIM::CARD_SUPER_LOSE, true},
        {false, true, U::NORMAL, U::INSTANT, ANIM::CARD_SUPER_LOSE, true},
        {false, true, U::NORMAL, U::NORMAL, ANIM::CARD_LOSE, false},
        {false, true, U::NONE, U::INSTANT, std::nullopt, false},
        {true, true, U::INSTANT, U::INSTANT, ANIM::CARD_DRAW, false},
        {false, false, U::NONE, U::NONE, ANIM::CARD_DRAW, false},
    };
    for (const Case& c : cases) {
        const auto result =
            CardDeckBoard::ShowdownOf(Card("A", c.own, c.ownFired), Card("B", c.other, c.otherFired));
        SCOPED_TRACE(std::to_string(c.ownFired) + std::to_string(c.otherFired) + " " +
                     std::to_string(static_cast<int>(c.own)) + "/" +
                     std::to_string(static_cast<int>(c.other)));
        EXPECT_EQ(result.anim, c.anim);
        EXPECT_EQ(result.hasDelay, c.hasDelay);
    }
    EXPECT_EQ(CardDeckBoard::ClipName("away", ANIM::CARD_SUPER_WIN), "away_card_super_win");
}

TEST(CardBoardRules, CostFractionsTokensAndFlags) {
    // A thousandth is added before the whole part is dropped: 2.9995 becomes 3.0005 and leaves
    // 0.0005, and -0.5 becomes -0.499 and keeps its sign. The gauge checks further down contain
    // the same 0.001.
    EXPECT_NEAR(CardDeckBoard::CostFraction(2.9995f), 0.0005f, 1e-4f);
    EXPECT_NEAR(CardDeckBoard::CostFraction(-0.5f), -0.499f, 1e-4f);
    struct Tokens {
        float cost;
        int mine, other;
    };
    // The counts fit one token for each started fifth of a point: 0.6 gives 3, 0.61 gives 4 and
    // 1.0 gives 5. A cost of 0.01 still gives none. The two boards differ just above a step, where
    // 0.60001 is 3 for the player and 4 for the opponent.
    for (const Tokens& t : {Tokens{0.6f, 3, 3}, Tokens{0.61f, 4, 4}, Tokens{0.60001f, 3, 4},
                            Tokens{1.0f, 5, 5}, Tokens{0.01f, 0, 0}, Tokens{0.011f, 1, 1}}) {
        EXPECT_EQ(CardDeckBoardLiveMine::ReturnTokenCount(t.cost), t.mine) << t.cost;
        EXPECT_EQ(CardDeckBoardLiveOther::ReturnTokenCount(t.cost), t.other) << t.cost;
    }
    // A country code of two letters gives its lower-case form as the texture name. Any other
    // length or character gives an empty name.
    for (auto [code, texture] : std::vector<std::pair<std::string, std::string>>{
             {"KR", "kr"}, {"us", "us"}, {"", ""}, {"../x", ""}, {"k/", ""}, {"kor", ""}})
        EXPECT_EQ(CardDeckBoardLiveOther::FlagTextureOf(code), texture) << code;
}

TEST_F(CardBoardTest, TheOpponentsBoardShowsItsNameAndFlag) {
    EXPECT_EQ(other->_lbTeamName->Text(), "Rivals");
    EXPECT_TRUE(other->_texFlag->gameObject()->ActiveSelf());
    for (std::optional<std::string> code :
         {std::optional<std::string>(), std::optional<std::string>("../kr")}) {
        // Changes the shared match data and runs Init again, so the flag shown at first has to be
        // hidden, both for a missing code and for one that names no flag.
        GlobalData::Instance()->MatchSuccess()->OpponentCountry = code;
        other->Init();
        EXPECT_FALSE(other->_texFlag->gameObject()->ActiveSelf()) << code.value_or("null");
    }
}

TEST_F(CardBoardTest, DealingFillsAtMostFiveViewsAndAnUnavailableCardIsOnlyGreyed) {
    // Six cards check the limit of five views. Dealing three afterwards checks that the two views
    // left over from the larger hand are switched off again.
    for (int n : {6, 3}) {
        TurnStart(Hand(n));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(View(i)->gameObject()->ActiveSelf(), i < n) << n << " " << i;
    }
    auto hand = Hand(2);
    // Unavailable and disabled look different. An unavailable card takes no taps and is tinted
    // grey without the overlay, while SetEnable(false, false) shows the overlay and sets the tint
    // back to white.
    hand[1].IsAvailable = false;
    TurnStart(hand);
    EXPECT_FALSE(View(1)->interactable);
    EXPECT_FALSE(View(1)->_sprDisable->gameObject()->ActiveSelf());
    EXPECT_EQ(View(1)->_texCard->GetColor(), View(1)->_colorGrey);
    View(1)->SetEnable(false, false);
    EXPECT_TRUE(View(1)->_sprDisable->gameObject()->ActiveSelf());
    EXPECT_EQ(View(1)->_texCard->GetColor(), View(1)->_colorWhite);
    EXPECT_FALSE(View(0)->_lbDesc->Text().empty());
    EXPECT_EQ(TacticCardBtnSlot::GetDescription(Card("CARD_NOT_IN_THE_TABLE")), "");
    // An emptied view holds no card, so a time-out cannot send an old one.
    TurnStart({});
    EXPECT_EQ(View(0)->TacticCard(), nullptr);
    mine->OnFinishTimer();
    Step(1);
    EXPECT_TRUE(sent.empty());
}

// Each expiry in a row moves the next turn one step down the configured times, from 10 to 5 to 3,
// where it stays. A card decided by the player, by tap or by drop, sets the next turn back to 10.
TEST_F(CardBoardTest, ExpiriesShortenTheTimerUntilThePlayerDecides) {
    // Each row: how the turn ends, then the next turn's timer.
    enum class End { Expire, Tap, Drop };
    const std::pair<End, float> turns[] = {{End::Expire, 5}, {End::Expire, 3}, {End::Expire, 3},
                                           {End::Tap, 10},   {End::Expire, 5}, {End::Drop, 10}};
    TurnStart(Hand(3));
    EXPECT_EQ(TimerSeconds(), 10);
    for (auto [end, next] : turns) {
        if (end == End::Expire) mine->OnFinishTimer();
        if (end == End::Tap) {
            // The first tap selects the card and the second one on the same card decides it.
            screen->OnClickCard(View(1));
            screen->OnClickCard(View(1));
        }
        if (end == End::Drop) screen->OnDragCardSuccess(View(2));
        // An expired timer also counts as decided; only the length of the next turn tells the two
        // apart.
        EXPECT_TRUE(mine->IsDecided());
        TurnStart(Hand(3));
        EXPECT_EQ(TimerSeconds(), next);
    }
}

TEST_F(CardBoardTest, TheCardSentIsTheOneDecided) {
    struct Case {
        const char* what;
        std::vector<int> taps;  // views tapped before the decision's effect, in order
        bool expire;
        std::vector<std::string> sent;
    };
    // The views hold CARD_HIT, CARD_CHASER and CARD_BUNT. Taps 1, 1, 2 decide on the chaser, and
    // the last tap comes too late to change it. On expiry the selected card is sent, or the first
    // one if none was selected.
    const Case cases[] = {
        {"tap twice decides", {1, 1, 2}, false, {"Play CARD_CHASER"}},
        {"a tap after a drag start selects first", {}, false, {}},
        {"expiry with a tap selection", {2}, true, {"Play CARD_BUNT"}},
        {"expiry without selection takes the first", {}, true, {"Play CARD_HIT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        TurnStart(Hand(3));
        for (int v : c.taps) screen->OnClickCard(View(v));
        if (c.expire) mine->OnFinishTimer();
        Step(0.25f);
        // The row with neither taps nor an expiry stands for the drag case. Its expected list in
        // the table is not used; the comparison is made in this branch.
        if (!c.expire && c.taps.empty()) {
            // A drag start selects without the lift; the first tap then selects, the second decides.
            screen->OnDragCardStart(View(0));
            screen->OnClickCard(View(0));
            EXPECT_FALSE(mine->IsDecided());
            screen->OnClickCard(View(0));
            EXPECT_TRUE(mine->IsDecided());
            screen->OnClickCard(View(2));  // the greyed hand takes no taps
            Step(0.5f);
            EXPECT_EQ(sent, std::vector<std::string>{"Play CARD_HIT"});
            continue;
        }
        Step(0.25f);
        EXPECT_EQ(sent, c.sent);
    }
}

// Every view, the middle one resting at its row's origin included, is dealt the next turn at its
// own place in the hand, not where its decided card flew.
TEST_F(CardBoardTest, ADecidedViewIsDealtBackAtItsRestingPlace) {
    for (int decided : {2, 4}) {
        SCOPED_TRACE(decided);
        TurnStart(Hand(5));
        // Read after the deal and before the decision, so it is the place in the hand that the
        // next deal has to restore.
        const engine::Vector3 rest = View(decided)->transform().LocalPosition();
        screen->OnClickCard(View(decided));
        screen->OnClickCard(View(decided));
        Step(1);
        // Makes sure that the card really flew off. Had it stayed in place, the check after the
        // next deal would prove nothing.
        ASSERT_NE(View(decided)->transform().LocalPosition(), rest);
        TurnStart(Hand(5));
        EXPECT_EQ(View(decided)->transform().LocalPosition(), rest);
    }
}

TEST_F(CardBoardTest, DecidingLowersThePlayersCostAndTurnStartsAnimateTheIcons) {
    TurnStart(Hand(3), 7);
    // Gives the first deal's icon animation time to end, so the fades checked below come from the
    // drop from 7 to 4.
    Step(1);
    TurnStart(Hand(3), 4);  // icons 6, 5 and 4 go out one after another
    auto alpha = [&](int i) {
        return mine->_listCostIcon[static_cast<std::size_t>(i)]->GetComponent<gui::Sprite>()->Alpha();
    };
    // After one frame icon 6 is already fading and icon 4 has not begun, which shows that they go
    // out from the top down, one after another.
    engine.Step(1, 0.125);
    EXPECT_LT(alpha(6), 1);
    EXPECT_EQ(alpha(4), 1);
    Step(1);
    // The displayed cost is 4.5; its fraction 0.5 plus the added 0.001 gives 4.501 on a gauge of
    // 15 points.
    EXPECT_NEAR(mine->_sprGaugeCost->FillAmount(), (4 + 0.501f) / 15, 1e-3f);
    screen->OnClickCard(View(0));
    screen->OnClickCard(View(0));
    // The card costs 2, so 4 becomes 2 at once, without waiting for the server. Icons 0 and 1 stay
    // lit and icon 2 goes out.
    EXPECT_EQ(mine->CurrentCost(), 2);
    EXPECT_EQ(mine->_lbCost->Text(), "2");
    EXPECT_TRUE(mine->_listCostIcon[1]->gameObject()->ActiveSelf());
    EXPECT_FALSE(mine->_listCostIcon[2]->gameObject()->ActiveSelf());
}

TEST_F(CardBoardTest, TheFieldPlayWaitsForTheSuperDelayAndTheRoulette) {
    struct Case {
        TacticCardUseType use;
        int pf1, pf2;
        float playAfter;  // seconds after the result: card-in 1 s, super 1 s, roulette 1.6 s or else 1 s
    };
    // The waits add up and end on the next whole frame. With the roulette, 1 + 1.6 = 2.6 s falls
    // between frames and becomes 2.625 s, and an INSTANT card adds its second to give 3.625 s.
    const Case cases[] = {{TacticCardUseType::NORMAL, 0, 0, 2.0f},
                          {TacticCardUseType::NORMAL, 30, 70, 2.625f},
                          {TacticCardUseType::INSTANT, 0, 0, 3.0f},
                          {TacticCardUseType::INSTANT, 30, 70, 3.625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.use)) + " " + std::to_string(c.pf1));
        TurnStart(Hand(2));
        screen->OnDragCardSuccess(View(0));
        Step(0.5f);
        // Removes the "Play" entry that dropping the card has just sent, so only what follows the
        // result is compared.
        sent.clear();
        SCPlayResult result;
        result.MyUseTacticCard = Card("CARD_CHASER", c.use, true);
        result.MyUseTacticCard.IsDestroy = true;
        result.MyUseTacticCard.PF1Rate = c.pf1;
        result.MyUseTacticCard.PF2Rate = c.pf2;
        result.OpponentUseTacticCard = Card("CARD_HIT");
        result.Dice = 50;
        result.Inning = 1;
        match->OnPlayResult(result);
        EXPECT_TRUE(mine->_texCardResult->gameObject()->ActiveSelf());
        EXPECT_FALSE(View(0)->gameObject()->ActiveSelf());
        // Stops one frame early to see that nothing has been sent, then runs two frames across the
        // expected moment. This holds the send to within one frame of the table.
        Step(c.playAfter - 0.125f);
        EXPECT_TRUE(sent.empty());
        Step(0.25f);
        EXPECT_EQ(sent, std::vector<std::string>{"TurnReady"});
        // The batter card that fired for this side went to the batter's spot.
        EXPECT_EQ(mine->_winCard->transform().LocalPosition(),
                  mine->_winCard->_tfBatter->transform().LocalPosition());
        // Lets the win card and the rest of the sequence finish before the next case deals new
        // cards.
        Step(4);
    }
}

// The win card goes to the batter's spot when the side whose card fired is batting, and to the
// pitcher's otherwise. In the top half the player bats, so an opponent's card that fires there
// goes to the pitcher; in the bottom half the roles swap.
TEST_F(CardBoardTest, AnAllPurposeCardGoesToTheBatterOnlyForTheBattingSide) {
    // The player is the away team: it bats in the top half.
    struct Case {
        bool mineFires;
        InningMode half;
        bool atBatter;
        // Seen from the opponent's side, so it is a super loss when the player's card fires and a
        // super win when the opponent's does.
        const char* otherClip;  // the opponent's board's showdown clip
    };
    const Case cases[] = {{true, InningMode::TOP, true, "away_card_super_lose"},
                          {true, InningMode::BOTTOM, false, "away_card_super_lose"},
                          {false, InningMode::TOP, false, "away_card_super_win"},
                          {false, InningMode::BOTTOM, true, "away_card_super_win"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mineFires) + " " + std::to_string(static_cast<int>(c.half)));
        TurnStart(Hand(2));
        screen->OnDragCardSuccess(View(0));
        Step(0.5f);
        SCPlayResult result;
        TacticCard all = Card("CARD_ADVENTURER", TacticCardUseType::INSTANT, true);
        all.IsDestroy = true;
        (c.mineFires ? result.MyUseTacticCard : result.OpponentUseTacticCard) = all;
        (c.mineFires ? result.OpponentUseTacticCard : result.MyUseTacticCard) = Card("CARD_HIT");
        result.InningMode = c.half;
        result.Inning = 1;
        match->OnPlayResult(result);
        Step(1.125f);
        // Only the board whose card fired shows its win card. The cast gives both branches the
        // common base type, which the conditional needs because the two boards are different
        // classes.
        WinCard* win = (c.mineFires ? static_cast<CardDeckBoard*>(mine) : other)->_winCard.get();
        auto* spot = c.atBatter ? win->_tfBatter.get() : win->_tfPitcher.get();
        EXPECT_EQ(win->transform().LocalPosition(), spot->transform().LocalPosition());
        EXPECT_EQ(win->_goSuperEff->ActiveSelf(), true);
        EXPECT_TRUE(other->_anim->IsPlaying(c.otherClip));
        Step(5);
    }
}

TEST_F(CardBoardTest, ADestroyedCardThatDidNotFireReturnsItsCostAsTokens) {
    // The templates are registered before the result arrives, since the returned cost flies back
    // as token objects.
    RegisterObtainerTemplates();
    TurnStart(Hand(2));                  // 5 whole points, 5.5 shown
    screen->OnDragCardSuccess(View(0));  // costs 2: 3.5 left
    Step(0.5f);
    // With 3.5 points left only icons 0 to 2 are lit, so icon 3 can show the moment the returned
    // cost completes the fourth point.
    EXPECT_FALSE(mine->_listCostIcon[3]->gameObject()->ActiveSelf());
    SCPlayResult result;
    result.MyUseTacticCard = Card("CARD_HIT");
    result.MyUseTacticCard.IsDestroy = true;
    result.OpponentUseTacticCard = Card("CARD_BUNT");
    result.ReturnCost = 0.61f;  // 4 tokens of 0.1525: the last one crosses 4.0
    result.Inning = 1;
    match->OnPlayResult(result);
    // Long enough for every token to land. Three of them reach 3.5 + 0.4575 = 3.9575, still below
    // 4; the fourth brings 4.11 and lights icon 3.
    Step(6);
    EXPECT_NEAR(mine->_sprGaugeCost->FillAmount(), (3.5f + 0.001f + 0.61f) / 15, 1e-3f);
    EXPECT_TRUE(mine->_listCostIcon[3]->gameObject()->ActiveSelf());
    EXPECT_EQ(mine->CurrentCost(), 1 + 2);  // the counts wait for the server's next turn start
}

// Dragging lifts the card 100 depth steps above the others. The time-out has to end the drag
// itself and undo its side effects, or the view would come back in later turns at the wrong depth,
// without its collider or under the wrong parent.
TEST_F(CardBoardTest, ATimeOutDuringADragFliesTheCardAndLeavesItWhole) {
    TurnStart(Hand(2));
    const int depth = View(0)->_texCard->Depth();
    View(0)->StartDragging();
    EXPECT_EQ(View(0)->_texCard->Depth(), depth + 100);
    mine->OnFinishTimer();
    EXPECT_FALSE(View(0)->IsDragging());
    Step(1);
    EXPECT_EQ(sent, std::vector<std::string>{"Play CARD_HIT"});
    EXPECT_EQ(View(0)->_texCard->Depth(), depth);
    EXPECT_TRUE(View(0)->GetComponent<gui::BoxCollider>()->Enabled());
    // View 1 was not dragged, so its parent serves as the reference for where view 0 belongs.
    EXPECT_EQ(View(0)->transform().Parent(), mine->_listTacticCardBtnSlot[1]->transform().Parent());
}

// A press has to last long enough to become a hold: 1.25 s does and 0.5 s does not. Starting a
// drag cancels it however long the press lasts. In each case the preview bar is gone half a second
// after release.
TEST_F(CardBoardTest, HoldingACardPreviewsItUntilReleaseUnlessItIsDragged) {
    TurnStart(Hand(2));
    auto* bar = screen->_battingBar.get();
    auto barAlpha = [&] { return bar->GetComponent<gui::Panel>()->Alpha(); };
    struct Case {
        float hold;
        bool drag;
        bool preview;
    };
    for (const Case& c : {Case{1.25f, false, true}, Case{0.5f, false, false}, Case{1.25f, true, false}}) {
        SCOPED_TRACE(std::to_string(c.hold) + (c.drag ? " drag" : ""));
        View(1)->OnPress(true);
        if (c.drag) View(1)->StartDragging();
        Step(c.hold);
        EXPECT_EQ(View(1)->IsHold(), c.preview);
        // The drag is ended before the press is released, and with no target, so the card is not
        // played and the next case finds the same hand.
        if (c.drag) View(1)->StopDragging(nullptr);
        View(1)->OnPress(false);
        EXPECT_FALSE(View(1)->IsHold());
        Step(0.5f);
        EXPECT_EQ(barAlpha(), 0);
    }
}

}  // namespace
