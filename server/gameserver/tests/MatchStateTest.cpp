/*
 * Puts MatchState into known situations and compares what it reports with fixed expectations. The
 * move table goes in through SetSituation and PlayMove, so it tests count naming, runner moves and
 * scoring without any hand or card. The contest table takes the longer path: BeginTurn deals, Hand
 * is searched for two named cards, Resolve plays those slots and LastResult gives each side's
 * view. The turn limit test joins the two by opening a turn and then forcing the situation. Each
 * table row builds its own MatchState, so no row inherits counts, scores or hands from another,
 * and fixed seeds keep the runs repeatable.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "server/gameserver/CardTable.h"
#include "server/gameserver/MatchState.h"

using namespace gameserver;
using namespace match::net;

namespace {

// The runner records in a short form: "cur>dest" and "x" when out, empty slots left out.
std::string Moves(const SCPlayResult& r) {
    std::string text;
    for (const auto& runner : r.Runners) {
        // On a steal or a pick-off the batter stays at the plate and his slot is empty, so the
        // text has no "0>" part: two runners on and a steal by the leader give "1>1 2>3".
        if (runner.IsEmpty()) continue;
        if (!text.empty()) text += ' ';
        // The bases are printed as numbers, with 0 for a batter's start and 4 for home. A runner
        // from first put out at second gives "1>2x", and a batter out on a fly gives "0>0x", since
        // he reached no base.
        text += std::to_string(static_cast<int>(runner.CurrentBase)) + ">" +
                std::to_string(static_cast<int>(runner.DestinationBase)) + (runner.IsOut ? "x" : "");
    }
    return text;
}

}  // namespace

// The count naming and the runner moves of every kind of result, from a given situation (top of the first,
// so the away side bats and its runs show in AwayScore).
TEST(MatchState, CountNamingAndRunnerMovesTable) {
    struct Case {
        const char* name;
        // Index 0 is first base, 1 second and 2 third, so {true, false, true} means runners on
        // first and third.
        std::array<bool, 3> bases;
        int strikes, balls, outs;
        Move move;
        PitchingResultType result;
        // Runners appear in slot order with the batter last, so the order of the text is checked
        // as well as the moves. With the bases loaded, ball four reads "1>2 2>3 3>4 0>1", and the
        // one "3>4" is the run expected in the next field.
        const char* moves;
        // The state after the play, once any reset is done. A strikeout from 2 strikes, 3 balls
        // and 1 out leaves 0, 0 and 2, while a third out leaves 0 outs because the counts start
        // again for the new half.
        int runs, outsAfter, strikesAfter, ballsAfter;
    } cases[] = {
        {"first strike", {}, 0, 0, 0, Move::Strike, PitchingResultType::STRIKE, "", 0, 0, 1, 0},
        {"second strike", {}, 1, 0, 0, Move::Strike, PitchingResultType::TWO_STRIKE, "", 0, 0, 2, 0},
        {"strike making 3-2", {}, 1, 3, 0, Move::Strike, PitchingResultType::TWO_STRIKE, "", 0, 0, 2, 3},
        {"third strike", {}, 2, 3, 1, Move::Strike, PitchingResultType::STRIKE_OUT, "", 0, 2, 0, 0},
        {"first ball", {}, 0, 0, 0, Move::Ball, PitchingResultType::BALL, "", 0, 0, 0, 1},
        {"third ball", {}, 1, 2, 0, Move::Ball, PitchingResultType::THREE_BALL, "", 0, 0, 1, 3},
        {"third ball with two strikes",
         {},
         2,
         2,
         0,
         Move::Ball,
         PitchingResultType::FULL_COUNT,
         "",
         0,
         0,
         2,
         3},
        {"ball four, bases loaded",
         {true, true, true},
         0,
         3,
         0,
         Move::Ball,
         PitchingResultType::FOUR_BALL,
         "1>2 2>3 3>4 0>1",
         1,
         0,
         0,
         0},
        {"walk, runner on second not forced",
         {false, true, false},
         0,
         0,
         0,
         Move::IntentionalWalk,
         PitchingResultType::INTENTIONAL_WALK,
         "2>2 0>1",
         0,
         0,
         0,
         0},
        {"hit by pitch, first and second",
         {true, true, false},
         0,
         0,
         0,
         Move::DeadBall,
         PitchingResultType::DEAD_BALL,
         "1>2 2>3 0>1",
         0,
         0,
         0,
         0},
        {"single, first and third",
         {true, false, true},
         1,
         1,
         0,
         Move::Single,
         PitchingResultType::HIT,
         "1>2 3>4 0>1",
         1,
         0,
         0,
         0},
        {"hit and run from first",
         {true, false, false},
         0,
         0,
         0,
         Move::HitAndRun,
         PitchingResultType::HIT_RUN,
         "1>3 0>1",
         0,
         0,
         0,
         0},
        {"double from first",
         {true, false, false},
         0,
         0,
         0,
         Move::Double,
         PitchingResultType::DOUBLE_HIT,
         "1>3 0>2",
         0,
         0,
         0,
         0},
        {"triple clears the bases",
         {true, true, false},
         0,
         0,
         0,
         Move::Triple,
         PitchingResultType::TRIPLE_HIT,
         "1>4 2>4 0>3",
         2,
         0,
         0,
         0},
        {"grand slam",
         {true, true, true},
         0,
         0,
         0,
         Move::HomeRun,
         PitchingResultType::HOMERUN,
         "1>4 2>4 3>4 0>4",
         4,
         0,
         0,
         0},
        {"sacrifice bunt",
         {true, false, false},
         0,
         0,
         0,
         Move::Bunt,
         PitchingResultType::SACRIFICE_BUNT,
         "1>2 0>1x",
         0,
         1,
         0,
         0},
        {"fly out",
         {false, false, true},
         0,
         0,
         0,
         Move::FlyOut,
         PitchingResultType::OUT,
         "3>3 0>0x",
         0,
         1,
         0,
         0},
        {"ground out scores from third",
         {false, false, true},
         0,
         0,
         0,
         Move::GroundOut,
         PitchingResultType::OUT,
         "3>4 0>1x",
         1,
         1,
         0,
         0},
        {"third out: no run scores",
         {false, false, true},
         0,
         0,
         2,
         Move::GroundOut,
         PitchingResultType::OUT,
         "3>3 0>1x",
         0,
         0,
         0,
         0},
        {"double play",
         {true, false, false},
         0,
         0,
         0,
         Move::DoublePlay,
         PitchingResultType::DOUBLE_PLAY,
         "1>2x 0>1x",
         0,
         2,
         0,
         0},
        {"steal: the lead runner with a free base",
         {true, true, false},
         1,
         0,
         0,
         Move::Steal,
         PitchingResultType::STEAL_BASE,
         "1>1 2>3",
         0,
         0,
         1,
         0},
        {"every runner steals",
         {true, true, false},
         0,
         0,
         0,
         Move::StealAll,
         PitchingResultType::STEAL_BASE,
         "1>2 2>3",
         0,
         0,
         0,
         0},
        {"pick-off",
         {false, true, false},
         0,
         0,
         0,
         Move::PickOff,
         PitchingResultType::PICK_OFF,
         "2>0x",
         0,
         1,
         0,
         0},
        {"pick-off fails",
         {false, true, false},
         0,
         0,
         0,
         Move::PickOffFail,
         PitchingResultType::PICK_OFF_FAIL,
         "2>2",
         0,
         0,
         0,
         0},
        {"pitch-out catches the runner",
         {true, false, false},
         0,
         0,
         0,
         Move::PitchOut,
         PitchingResultType::PITCH_OUT,
         "1>2x",
         0,
         1,
         0,
         0},
        {"pitch-out meets no runner",
         {true, false, false},
         0,
         1,
         0,
         Move::PitchOutFail,
         PitchingResultType::PITCH_OUT_FAIL,
         "1>1",
         0,
         0,
         0,
         1},
        {"wild pitch",
         {false, false, true},
         0,
         0,
         0,
         Move::WildPitch,
         PitchingResultType::WILD_PITCH,
         "3>4",
         1,
         0,
         0,
         0},
        {"wild pitch with the bases empty is a ball",
         {},
         0,
         0,
         0,
         Move::WildPitch,
         PitchingResultType::BALL,
         "",
         0,
         0,
         0,
         1},
        {"a steal with nobody on does nothing",
         {},
         0,
         0,
         0,
         Move::Steal,
         PitchingResultType::NONE,
         "",
         0,
         0,
         0,
         0},
    };
    ServerSettings settings;
    // One generator serves the whole table, unlike the contest test, which seeds a new one for
    // each row. The moves are given outright here, so the expected values must hold whatever is
    // drawn.
    engine::RandomGenerator random(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchState state(settings, BuiltinEffectTable(), gameserver::testing::TestDeck(),
                         gameserver::testing::TestDeck(), random);
        // The situation has to be set before the move: the same Move::Strike is named STRIKE,
        // TWO_STRIKE or STRIKE_OUT depending on the strikes already there.
        state.SetSituation(c.bases, c.strikes, c.balls, c.outs);
        SCPlayResult r = state.PlayMove(c.move);
        EXPECT_EQ(r.PitchingResult, c.result);
        EXPECT_EQ(Moves(r), c.moves);
        // The total score can stand for the runs of this play only because the state is new for
        // the row and has had no earlier play.
        EXPECT_EQ(r.AwayScore, c.runs);
        EXPECT_EQ(r.HomeScore, 0);
        EXPECT_EQ(r.OutCount, c.outsAfter);
        EXPECT_EQ(r.StrikeCount, c.strikesAfter);
        EXPECT_EQ(r.BallCount, c.ballsAfter);
        // The number of records is fixed at four, even with the bases empty. Moves skips empty
        // slots, so a wrong number of them would not show in the text compared above.
        ASSERT_EQ(r.Runners.size(), 4u);
        // The third out changes sides, and the result already carries the new half.
        bool thirdOut = c.outs == 2 && c.outsAfter == 0;
        // Both halves of the condition matter. Most rows end with 0 outs because they began with
        // 0, and only the row going from 2 to 0 has changed sides.
        EXPECT_EQ(r.IsOffensiveDefensiveChange, thirdOut);
        EXPECT_EQ(r.InningMode, thirdOut ? InningMode::BOTTOM : InningMode::TOP);
    }
}

// Who fires, what is destroyed, the cost spent and returned, and the roulette's dice.
TEST(MatchState, CardContestTable) {
    ServerSettings settings;
    // The search below accepts only cards marked available, and availability depends on cost among
    // other things, so a high starting cost keeps the dearer cards within reach.
    settings.StartCost = 15;
    auto deck = *RebuildDeck(PackagedCardTable(), gameserver::testing::TestDeck(5), settings.DefaultDrawCool,
                             nullptr);
    struct Case {
        const char* name;
        const char* home;  // fielding in the top half
        const char* away;  // batting
        // Seen from the home side, which fields here. The away side is expected to report the
        // mirrored value, so a row with LOSE means that the batting card fired.
        WinLoseDraw homeBattle;
    } cases[] = {
        {"basic against basic: nothing fires", "CARD_FASTBALL", "CARD_WAITING", WinLoseDraw::DRAW},
        {"an effect card against a basic card fires", "CARD_MAXPITCH", "CARD_WAITING", WinLoseDraw::WIN},
        {"a basic card against an effect card loses", "CARD_FASTBALL", "CARD_HIT", WinLoseDraw::LOSE},
        {"the higher cost wins", "CARD_MAXPITCH", "CARD_HOMERUN", WinLoseDraw::LOSE},
        {"INSTANT beats NORMAL", "CARD_BEANBALL", "CARD_HOMERUN", WinLoseDraw::WIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for each row, so the hands dealt in one row do not depend on how many deals
        // the rows before it needed.
        engine::RandomGenerator random(3);
        MatchState state(settings, BuiltinEffectTable(), deck, deck, random);
        // Deal until both wanted cards are in the hands.
        int homeSlot = -1, awaySlot = -1;
        // Both cards must turn up in the same deal. The limit of 200 stops the loop if they do
        // not, and a slot still at -1 then fails the assertions below, which end the test before
        // Resolve can be given a bad index.
        for (int tries = 0; tries < 200 && (homeSlot < 0 || awaySlot < 0); ++tries) {
            state.BeginTurn();
            // Slots found in the previous hand mean nothing after a new deal, so both searches
            // start over.
            homeSlot = awaySlot = -1;
            for (int i = 0; i < static_cast<int>(state.Hand(TeamType::HOME).size()); ++i) {
                // The scan does not stop at the first match, so with several available copies of
                // the card the last one is used.
                if (state.Hand(TeamType::HOME)[i].Name == c.home && state.Hand(TeamType::HOME)[i].IsAvailable)
                    homeSlot = i;
            }
            for (int i = 0; i < static_cast<int>(state.Hand(TeamType::AWAY).size()); ++i) {
                if (state.Hand(TeamType::AWAY)[i].Name == c.away && state.Hand(TeamType::AWAY)[i].IsAvailable)
                    awaySlot = i;
            }
        }
        ASSERT_GE(homeSlot, 0);
        ASSERT_GE(awaySlot, 0);
        // The card is copied and the cost read before Resolve, because the check of the cost below
        // needs the values from before the play.
        TacticCard homeCard = state.Hand(TeamType::HOME)[homeSlot];
        float homeCostBefore = state.Cost(TeamType::HOME);
        state.Resolve(homeSlot, awaySlot);
        const auto& home = state.LastResult(TeamType::HOME);
        const auto& away = state.LastResult(TeamType::AWAY);
        EXPECT_EQ(home.BattleResult, c.homeBattle);
        EXPECT_EQ(away.BattleResult, Mirror(c.homeBattle));
        EXPECT_EQ(home.MyUseTacticCard.Name, c.home);
        EXPECT_EQ(away.MyUseTacticCard.Name, c.away);
        EXPECT_EQ(home.OpponentUseTacticCard.Name, c.away);
        // True when either card fired, not only when the home side won. The losing card is
        // therefore expected to be destroyed too: CARD_MAXPITCH is used up when it loses to
        // CARD_HOMERUN, whereas CARD_FASTBALL survives its loss to CARD_HIT because it is a basic
        // card.
        bool winner = c.homeBattle != WinLoseDraw::DRAW;
        EXPECT_EQ(home.MyUseTacticCard.IsDestroy, winner && !IsBasicCardName(c.home));
        EXPECT_EQ(home.MyUseTacticCard.IsActivateEffect, c.homeBattle == WinLoseDraw::WIN);
        // The full price is paid and the returned part added back, so 15 before, a card of cost 4
        // and a return of 1 would leave 12.
        EXPECT_FLOAT_EQ(state.Cost(TeamType::HOME),
                        homeCostBefore - static_cast<float>(homeCard.Cost) + home.ReturnCost);
        // The home result holds both cards, so the one that fired is its own on WIN and the
        // opponent's on LOSE. On DRAW there is none.
        const TacticCard* fired = c.homeBattle == WinLoseDraw::WIN    ? &home.MyUseTacticCard
                                  : c.homeBattle == WinLoseDraw::LOSE ? &home.OpponentUseTacticCard
                                                                      : nullptr;
        // Only a fired card whose two rates add up to 100 rolls the dice, giving 1 to 100. A dice
        // of 0 therefore means that there was no roll.
        if (fired && fired->PF1Rate + fired->PF2Rate == 100) {
            EXPECT_GE(home.Dice, 1);
            EXPECT_LE(home.Dice, 100);
        } else {
            EXPECT_EQ(home.Dice, 0);
        }
        // Dice and runners describe the one shared play, so they must be equal in both sides'
        // results, unlike the battle result, which is mirrored.
        EXPECT_EQ(home.Dice, away.Dice);
        EXPECT_EQ(home.Runners, away.Runners);
    }
}

// A match that reaches the turn limit on a third out ends in the half of that play: the final result
// carries no side change.
TEST(MatchState, TurnLimitOnAThirdOut) {
    ServerSettings settings;
    // With one turn allowed, the first play is also the last.
    settings.MaxTurns = 1;
    engine::RandomGenerator random(1);
    auto deck = *RebuildDeck(PackagedCardTable(), gameserver::testing::TestDeck(5), settings.DefaultDrawCool,
                             nullptr);
    MatchState state(settings, BuiltinEffectTable(), deck, deck, random);
    state.BeginTurn();
    // Two strikes and two outs make the single strike below a strikeout and the third out at once,
    // so the side change and the turn limit fall on the same play.
    state.SetSituation({}, 2, 0, 2);
    SCPlayResult r = state.PlayMove(Move::Strike);
    EXPECT_EQ(r.PitchingResult, PitchingResultType::STRIKE_OUT);
    EXPECT_TRUE(r.IsGameEnd);
    EXPECT_FALSE(r.IsOffensiveDefensiveChange);
    EXPECT_EQ(r.InningMode, InningMode::TOP);
    // The count stays at 3 because no new half begins to reset it. The same third out in the
    // middle of a match reports 0, as in the move table.
    EXPECT_EQ(r.OutCount, 3);
    EXPECT_TRUE(state.IsOver());
}
