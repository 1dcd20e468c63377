/*
 * Drives the older runner and hitter classes without a whole play. Each runner record gets a fresh
 * actor, which runs for a fixed number of frames and is then compared with the expected
 * visibility, base, reported outs and position. The hitter test needs no scene, as it asks a
 * static rule about each result.
 */
#include "engine/Transform.h"
#include "field/FieldLayout.h"
#include "field/Hitter.h"
#include "field/Runner.h"
#include "field/tests/FieldFixture.h"

using namespace fieldtest;
using Out = FieldScreen::OutType;

namespace {

TEST_F(FieldTest, AnOlderRunnerRunsLegByLegToItsBase) {
    using B = BaseType;
    using BP = Ground::BasePosition;
    struct Case {
        RunnerInfo record;
        bool shown;
        BaseType finalBase;
        // The outs the screen must be told of, in order; empty for a runner that is safe.
        std::vector<Out> outs;
        // Checked for hidden runners too: one put out between first and second still has to end at
        // second base.
        BP at;
    };
    const Case cases[] = {
        {R(B::NONE, B::B1), true, B::B1, {}, BP::FIRST_BASE},
        {R(B::B1, B::HOME), false, B::HOME, {}, BP::HOME_BASE},
        {R(B::B2, B::B2), true, B::B2, {}, BP::SECOND_BASE},
        {R(B::B1, B::B2, true), false, B::NONE, {Out::B2}, BP::SECOND_BASE},
        {R(B::NONE, B::NONE, true), false, B::NONE, {Out::HOME}, BP::HOME_BASE},
        {R(B::B3, B::B1), true, B::B1, {}, BP::HOME_BASE},  // a destination behind it: it stops at home
    };
    for (const Case& c : cases) {
        // Clears the outs of the previous case, as the same screen serves the whole table.
        screen = FakeScreen{};
        auto* go = engine::GameObject::Create("Runner");
        auto* animator = go->AddComponent<FieldAnimator>();
        auto* tween = go->AddComponent<gui::TweenPosition>();
        tween->duration = 0.25f;
        auto* runner = go->AddComponent<Runner>(animator, tween);
        runner->SetInfo(c.record);
        runner->OnRun(c.record);
        Frame(6 * 64);
        EXPECT_EQ(go->ActiveSelf(), c.shown) << int(c.record.CurrentBase) << int(c.record.DestinationBase);
        EXPECT_EQ(screen.outs, c.outs) << int(c.record.CurrentBase) << int(c.record.DestinationBase);
        // A runner out with no destination has its final base left unchecked; an out on the way to
        // a base must report NONE.
        if (!c.record.IsOut || c.record.DestinationBase != B::NONE) {
            EXPECT_EQ(runner->FinalDestinationBase(), c.finalBase);
        }
        if (!c.record.IsOut) {
            EXPECT_EQ(runner->State(), Runner::STATE::IDLE);
            EXPECT_EQ(animator->State(), "Idle_Stance_1");
        }
        engine::Vector3 at = go->transform().Position(), want = field::layout::Anchor(c.at);
        EXPECT_NEAR(at.x, want.x, 0.01f);
        EXPECT_NEAR(at.y, want.y, 0.01f);
    }
}

TEST(OlderHitterTest, AWildPitchOrAFailedPlayEndsTheOlderAtBat) {
    using P = PitchingResultType;
    for (P p : {P::NONE, P::STRIKE, P::BALL, P::PICK_OFF, P::PITCH_OUT, P::STEAL_BASE, P::FULL_COUNT,
                P::TWO_STRIKE, P::THREE_BALL})
        EXPECT_TRUE(Hitter::IsHitterStay(p)) << static_cast<int>(p);
    // A hit, a walk or a hit batter takes the batter off the plate, and so do the failed plays.
    for (P p : {P::WILD_PITCH, P::PICK_OFF_FAIL, P::PITCH_OUT_FAIL, P::HIT, P::FOUR_BALL, P::DEAD_BALL})
        EXPECT_FALSE(Hitter::IsHitterStay(p)) << static_cast<int>(p);
}

}  // namespace
