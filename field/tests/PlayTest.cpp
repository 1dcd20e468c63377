/*
 * Runs whole plays on the field, from a result to the end of its behaviour tree, and counts what
 * the screen is told on the way. A play is set up in a fixed order: clear the counters, set the
 * result, put the players in position, start the tree and run it out. The first test walks a table
 * of results this way on one field, so each case starts from what the last one left. The second
 * covers surplus runner records, a change of side and a play that interrupts another.
 */
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "field/FieldLayout.h"
#include "field/tests/FieldFixture.h"

using namespace fieldtest;
using BT = BTPlayManager::BT_TYPE;
using BP = Ground::BasePosition;
using Out = FieldScreen::OutType;

namespace {

// Where a runner that ends a play on a base stands: on the bag after a run, on its lead-off spot
// when it did not move.
engine::Vector3 EndSpot(const RunnerInfo& r) {
    // Equal bases mean the runner held its base. A runner from first to first is expected at the
    // first base lead-off spot, one from none to first on the bag itself.
    if (r.CurrentBase == r.DestinationBase) {
        // The remainder keeps the index inside the four spots: a value of 4 wraps to 0, the home
        // plate.
        BP spot[] = {BP::HOME_BASE, BP::FIRST_BASE_RUNNER, BP::SECOND_BASE_RUNNER, BP::THIRD_BASE_RUNNER};
        return field::layout::Anchor(spot[static_cast<int>(r.CurrentBase) % 4]);
    }
    // Both ends of the list are the home plate, so the values 0 and 4 lead to the same place.
    BP base[] = {BP::HOME_BASE, BP::FIRST_BASE, BP::SECOND_BASE, BP::THIRD_BASE, BP::HOME_BASE};
    return field::layout::Anchor(base[static_cast<int>(r.DestinationBase)]);
}

TEST_F(FieldTest, EveryPlayRunsFromPitchToItsEndAndScoresItsRuns) {
    using P = PitchingResultType;
    using B = BaseType;
    // One result with the tree it must pick, the runners' records and the counts the screen must
    // reach. The outs are compared in order: the double play has to report second base before
    // first.
    struct Case {
        P result;
        BT tree;
        std::vector<RunnerInfo> runners;
        int runs;
        std::vector<Out> outs;
        int safes;
    };
    const Case cases[] = {
        {P::NONE, BT::BT_NONE, {}, 0, {}, 0},
        {P::STRIKE, BT::BT_THROW_STRIKE, {R(B::B1, B::B1), R(B::NONE, B::NONE)}, 0, {}, 0},
        {P::STRIKE_OUT, BT::BT_THROW_STRIKE, {R(B::NONE, B::NONE, true)}, 0, {}, 0},
        {P::FOUR_BALL,
         BT::BT_THROW_BALL,
         {R(B::B3, B::HOME), R(B::B2, B::B3), R(B::B1, B::B2), R(B::NONE, B::B1)},
         1,
         {},
         0},
        {P::OUT, BT::BT_FLY_OUT, {R(B::NONE, B::NONE, true), R(B::B3, B::HOME)}, 1, {Out::FIELD}, 0},
        {P::HIT, BT::BT_HIT, {R(B::B2, B::HOME), R(B::NONE, B::B1)}, 1, {}, 0},
        {P::HIT_RUN, BT::BT_HIT, {R(B::B1, B::B3), R(B::NONE, B::B1)}, 0, {}, 0},
        {P::DOUBLE_HIT, BT::BT_DOUBLE_HIT, {R(B::B1, B::B3), R(B::NONE, B::B2)}, 0, {}, 0},
        {P::TRIPLE_HIT, BT::BT_TRIPLE_HIT, {R(B::B1, B::HOME), R(B::NONE, B::B3)}, 1, {}, 0},
        {P::HOMERUN,
         BT::BT_HOMERUN,
         {R(B::B1, B::HOME), R(B::B2, B::HOME), R(B::B3, B::HOME), R(B::NONE, B::HOME)},
         4,
         {},
         0},
        {P::DOUBLE_PLAY,
         BT::BT_DOUBLE_PLAY,
         {R(B::B1, B::B2, true), R(B::NONE, B::B1, true)},
         0,
         {Out::B2, Out::B1},
         0},
        {P::PICK_OFF, BT::BT_PICK_OFF, {R(B::B1, B::NONE, true)}, 0, {Out::B1}, 0},
        {P::PICK_OFF_FAIL, BT::BT_PICK_OFF_FAIL, {R(B::B1, B::B1)}, 0, {}, 1},
        {P::PITCH_OUT, BT::BT_PITCH_OUT, {R(B::B1, B::B2, true)}, 0, {Out::B2}, 0},
        {P::PITCH_OUT_FAIL, BT::BT_PITCH_OUT_FAIL, {R(B::B1, B::B2)}, 0, {}, 1},
        {P::SACRIFICE_BUNT, BT::BT_BUNT, {R(B::B2, B::B3), R(B::NONE, B::B1, true)}, 0, {Out::B1}, 0},
        {P::STEAL_BASE, BT::BT_STEAL, {R(B::B1, B::B2)}, 0, {}, 1},
        {P::WILD_PITCH, BT::BT_WILD_PITCH, {R(B::B3, B::HOME), R(B::B1, B::B2)}, 1, {}, 1},
        {P::DEAD_BALL, BT::BT_PITCH_BEAN_BALL, {R(B::B1, B::B2), R(B::NONE, B::B1)}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BTPlayManager::kTypeNames[static_cast<int>(c.tree)]);
        // The counters add up over a play, so without a fresh screen the runs of one case would be
        // counted in the next.
        screen = FakeScreen{};
        SetResult(c.result, c.runners);
        core().ResetPlayerPosition();
        ASSERT_EQ(BTPlayManager::TypeOf(c.result), c.tree);
        field.director->PlayBT(BTPlayManager::TypeOf(c.result));
        // Asserted, not just expected: a play that is still running would spoil each case after
        // it.
        ASSERT_TRUE(RunPlay()) << "the play never ended";
        EXPECT_EQ(screen.finished, 1);
        EXPECT_EQ(screen.results, 1);
        EXPECT_EQ(screen.scores, c.runs);
        EXPECT_EQ(screen.outs, c.outs);
        EXPECT_EQ(screen.safes, c.safes);
        // Actors and records share their index: record i is shown by runner i.
        const auto& runners = core().ListRunner();
        for (size_t i = 0; i < c.runners.size(); ++i) {
            const RunnerInfo& r = c.runners[i];
            NewRunner* actor = runners[i].get();
            EXPECT_FALSE(actor->Tree()->IsRunning())
                << "runner " << i << " still running at the end of the play";
            // A runner stays in sight on first, second or third base. In the four-ball case the
            // one from third reaches home and is hidden, while the other three stand.
            bool stands = !r.IsOut && r.DestinationBase != B::HOME && r.DestinationBase != B::NONE;
            // The second half covers a runner on a base whose record names no destination: unless
            // it is out, it stays visible. A batter with neither base nor destination is hidden,
            // as after a strike.
            EXPECT_EQ(actor->gameObject()->ActiveSelf(),
                      stands || (r.CurrentBase != B::NONE && !r.IsOut && r.DestinationBase == B::NONE))
                << "runner " << i;
            // Out without a destination, the runner only vanishes: its tree never runs.
            if (!r.IsOut || r.DestinationBase != B::NONE) {
                EXPECT_EQ(actor->FinalDestinationBase(), r.IsOut ? B::NONE : r.DestinationBase)
                    << "runner " << i;
            }
            if (stands) {
                engine::Vector3 at = actor->transform().Position(), want = EndSpot(r);
                EXPECT_NEAR(at.x, want.x, 0.2f) << "runner " << i;
                EXPECT_NEAR(at.y, want.y, 0.2f) << "runner " << i;
            }
        }
        // The hitter must be visible after exactly those results that leave the at-bat open.
        EXPECT_EQ(core().Hitter()->gameObject()->ActiveSelf(), NewHitter::IsHitterStay(c.result));
        Frame(8);  // the next turn starts from a quiet field
    }
}

TEST_F(FieldTest, ExtraRunnerRecordsAndARunAtASideChangeAddNothing) {
    using B = BaseType;
    // Five records for four runner actors: the fifth has no one to show it.
    SetResult(PitchingResultType::HOMERUN, {R(B::B1, B::HOME), R(B::B2, B::HOME), R(B::B3, B::HOME),
                                            R(B::NONE, B::HOME), R(B::B1, B::HOME)});
    core().ResetPlayerPosition();
    field.director->PlayBT(BT::BT_HOMERUN);
    ASSERT_TRUE(RunPlay());
    // Five records lead home, yet four runs are scored, one for each actor.
    EXPECT_EQ(screen.scores, 4);

    // At a change of side the screen rewrites the score itself.
    screen = FakeScreen{};
    // Built by hand because the change of side has to be set in the result before the match
    // receives it.
    SCPlayResult r;
    r.PitchingResult = PitchingResultType::HIT;
    r.Runners = {R(B::B3, B::HOME), R(B::NONE, B::B1)};
    r.IsOffensiveDefensiveChange = true;
    match->OnPlayResult(r);
    core().ResetPlayerPosition();
    field.director->PlayBT(BT::BT_HIT);
    ASSERT_TRUE(RunPlay());
    // The runner from third does reach home here; without the change of side this would count 1.
    EXPECT_EQ(screen.scores, 0);

    // A new play while one still runs first ends the old one with its end-of-play step, then
    // starts: one play drives the actors at a time and none goes without its end.
    screen = FakeScreen{};
    // Just the tree matters here; the records are still those of the hit above.
    field.director->PlayBT(BT::BT_HOMERUN);
    Frame(4);
    field.director->PlayBT(BT::BT_NONE);
    // Checked before another frame is stepped, so the old tree must be stopped inside the PlayBT
    // call.
    EXPECT_FALSE(field.director->Tree(BT::BT_HOMERUN)->IsRunning());
    EXPECT_EQ(screen.finished, 1) << "the stopped play's end";
    // Sets the count back to zero, so that the 1 below is the end of the second play alone.
    screen = FakeScreen{};
    ASSERT_TRUE(RunPlay());
    EXPECT_EQ(screen.finished, 1);
    EXPECT_EQ(field.director->CurrentBtType(), BT::BT_NONE);
    // A play that reached its end is not ended again.
    field.director->FinishPlay();
    // Still 1: FinishPlay on a play that is over must not run the end step a second time.
    EXPECT_EQ(screen.finished, 1);
}

}  // namespace
