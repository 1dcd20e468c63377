/*
 * Checks the parts of the field one by one: curve paths, the ball, the actors' animations and
 * placing, the tables that map play results, the arithmetic behind the tasks and the choice of
 * ground texture. Tests on FieldTest get a complete field from the fixture, while the plain ones
 * build a bare engine on a manual clock or just call static functions. Game time moves only when a
 * test steps it, so flights and frame counts can be worked out beforehand. Static settings changed
 * on the way are set again by hand at the end of their use.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "data/GameConstant.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "field/Bezier.h"
#include "field/FieldLayout.h"
#include "field/FieldMath.h"
#include "field/FieldMoveTasks.h"
#include "field/FieldTasks.h"
#include "field/ObjectPoolManager.h"
#include "field/tests/FieldFixture.h"
#include "match/net/SCMatchSucess.h"
#include "ui/CustomizeUISpriteAnimation.h"

using namespace fieldtest;
using engine::GameObject;
using engine::Vector3;
using BP = Ground::BasePosition;
using CT = CurveManager::Curve_Type;

namespace {

void ExpectNear(Vector3 a, Vector3 b, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Works through a three-point curve by hand. For (0,0), (1,2), (2,0) the middle point is 0.5 *
// (1,2) + 0.25 * (2,0) = (1,1). The curves hang under the manager's object, so moving and scaling
// that object must show in the results.
TEST(CurveTest, PointsAndTangentsOfTheCurrentPathInWorldSpace) {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    auto* set = GameObject::Create("Curves");
    GameObject::Create("Arc", set)
        ->AddComponent<BezierCurve>(BezierCurve::PointList{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    GameObject::Create("Two", set)->AddComponent<BezierCurve>(BezierCurve::PointList{{0, 0, 0}, {1, 1, 0}});
    GameObject::Create("Four", set)
        ->AddComponent<BezierCurve>(BezierCurve::PointList{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    auto* curves = set->AddComponent<CurveManager>();
    ASSERT_EQ(curves->ListCurve().size(), 3u);
    ExpectNear(curves->GetPoint(0.5f), {});  // no path chosen yet

    curves->ResetCurve(CT::PITCH_FAST);
    ExpectNear(curves->GetPoint(0.5f), {1, 1, 0});
    ExpectNear(curves->GetPoint(1.7f), {2, 0, 0});  // the point stops at the end
    ExpectNear(curves->GetVelocity(0.5f), {2, 0, 0});
    // The point is clamped to the end of the path but the tangent is not: at 1.5 it is 2 * (-0.5)
    // * (1,2) + 2 * 1.5 * (1,-2) = (2,-8).
    ExpectNear(curves->GetVelocity(1.5f), {2, -8, 0});  // the tangent carries on
    set->transform().SetPosition({10, 0, 0});
    set->transform().SetLocalScale({2, 2, 2});
    // The local point (1,1) is doubled and moved by 10, giving (12,2). The tangent below is a
    // direction, so it is scaled to (4,0) but not moved.
    ExpectNear(curves->GetPoint(0.5f), {12, 2, 0});
    ExpectNear(curves->GetVelocity(0.5f), {4, 0, 0});

    // The current path is the curve's own list: a change to it shows in the next flight.
    (*curves->ListCurve()[0]->ListPoint())[2] = {4, 0, 0};
    // The new end point 4 is doubled and moved by 10, with no second ResetCurve needed.
    ExpectNear(curves->GetPoint(1), {18, 0, 0});

    // A path with two or four points gives plain zero, not the set's own position at x = 10,
    // because only three-point paths are evaluated.
    for (CT wrong : {CT::PITCH_TO_B1, CT::BAT_HIT_ONE}) {
        curves->ResetCurve(wrong);
        for (float t : {0.0f, 0.5f, 1.0f}) {
            ExpectNear(curves->GetPoint(t), {});
            ExpectNear(curves->GetVelocity(t), {});
        }
    }
    curves->ResetCurve(CT::PITCH_BEAN_BALL);  // no such path here: logged, the current one stays
    ExpectNear(curves->GetPoint(0.5f), {});
}

TEST_F(FieldTest, TheBallFliesItsPathThenRestsOrRolls) {
    NewBall* ball = field.ball;
    auto paths = field::layout::Paths();
    engine::Time::SetMaximumDeltaTime(1);

    // A flight ends on the first step past progress 1, not at 1.
    ball->OnHit(CT::BAT_HIT_ONE, 1.15f);
    // A flight time of 1.15 at the field's speed of 1.15 lasts 1 s, so four steps of 0.25 s reach
    // progress 1 exactly and the fifth goes past it.
    engine.Step(4, 0.25);
    EXPECT_FLOAT_EQ(ball->Progress(), 1.0f);
    EXPECT_TRUE(ball->IsMoving());
    engine.Step(1, 0.25);
    EXPECT_FALSE(ball->IsMoving());
    EXPECT_TRUE(ball->IsRolling());  // a batted ball rolls on

    struct Case {
        CT path;
        bool rolls;
    };
    // Being thrown does not settle whether a ball rolls afterwards: the wild pitch rolls on, while
    // the fast pitch and the bunt throw stop where their paths end.
    for (Case c : {Case{CT::PITCH_FAST, false}, Case{CT::PITCH_WILD, true}, Case{CT::THROW_BUNT, false}}) {
        // Clears what the flight before left behind, such as the rolling flag, so that each case
        // starts alike.
        ball->Init();
        ball->OnThrown(c.path);
        EXPECT_NEAR(ball->Progress(), 0, 1e-6f);
        engine.Step(15, 1.0 / 60);  // 0.25 s: past the 0.25 / 1.15 s of a throw
        EXPECT_FALSE(ball->IsMoving());
        EXPECT_EQ(ball->IsRolling(), c.rolls) << static_cast<int>(c.path);
        EXPECT_TRUE(ball->gameObject()->ActiveSelf());
        // A rolling ball has already left the end of its path by now, so only a resting one can be
        // compared with it.
        if (!c.rolls)
            ExpectNear(ball->transform().Position(), paths[static_cast<int>(c.path)].p2, "rests at the end");
    }
    ball->Init();
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    EXPECT_FALSE(ball->IsRolling());
    // The cap on a frame's time is static and outlasts this test, so it goes to a third of a
    // second for the tests that follow.
    engine::Time::SetMaximumDeltaTime(1.0f / 3);
}

TEST_F(FieldTest, HeightShowsAsScaleAndARollingBallMeetsTheWalls) {
    NewBall* ball = field.ball;
    auto* sprite = ball->gameObject()->FindChild("Idle");
    struct Height {
        float z, scale;
    };
    // The field's ball has scale factor 4.
    for (Height h : {Height{-0.1f, 2.5f}, Height{0.04f, 1}, Height{-0.02f, 1}}) {
        ball->transform().SetPosition({0, 0, h.z});
        ball->SetScale();
        EXPECT_FLOAT_EQ(sprite->transform().LocalScale().x, h.scale) << h.z;
        ball->SetShadow();
        auto* shadow = ball->gameObject()->FindChild("Shadow");
        // The shadow stays on the ground plane whatever height the ball was given.
        EXPECT_FLOAT_EQ(shadow->transform().Position().z, 0);
    }

    struct Contact {
        bool rolling;
        const char* tag;
        float speedAfter;  // of a ball rolling at 1 (the field's setting; it bounces)
        bool reversed;
    };
    // Only a rolling ball that meets a wall reacts: it keeps a third of its speed and turns round.
    // Grass changes nothing, and neither does a wall for a ball that was caught.
    const Contact contacts[] = {
        {true, "wall", 1.0f / 3, true},
        {true, "grass", 1, false},
        {false, "wall", 1, false},
    };
    for (const Contact& c : contacts) {
        ball->Init();
        ball->OnHit(CT::BAT_HIT_ONE, 0.25f);
        // A flight time of 0.25 lasts 0.25 / 1.15, about 0.217 s; sixteen steps make 0.25 s, so
        // the ball has landed and rolls.
        engine.Step(16, 1.0 / 64);  // lands and starts rolling
        ASSERT_TRUE(ball->IsRolling());
        if (!c.rolling) ball->OnCatched();
        // Read after the possible catch, so that the comparison isolates what the contact itself
        // changes.
        float speed = ball->CurrentRollingSpeed();
        Vector3 v = ball->RollingVelocity();
        ball->OnTriggerEnter(c.tag);
        EXPECT_FLOAT_EQ(ball->CurrentRollingSpeed(), speed * c.speedAfter) << c.tag;
        EXPECT_FLOAT_EQ(ball->RollingVelocity().x, c.reversed ? -v.x : v.x) << c.tag;
    }
}

// Needs no field: a bare ball object with an idle sprite and a shadow is enough. The flight timer
// runs without a match manager, but the position does not follow the path.
TEST(BallTest, WithoutAMatchTheFlightEndsOnTimeButTheBallStaysPut) {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    auto* go = GameObject::Create("Ball");
    auto* idle = GameObject::Create("Idle", go);
    idle->AddComponent<CustomizeUISpriteAnimation>();
    NewBall::Settings s;
    // Slow enough for the roll to be used up within the few steps after landing.
    s.rollingSpeed = 0.001f;
    auto* ball = go->AddComponent<NewBall>(idle, GameObject::Create("Shadow", go), s);
    go->transform().SetPosition({3, 4, 0});
    ball->OnHit(CT::BAT_HIT_ONE, 1);
    engine.Step(55, 1.0 / 64);  // 0.859 s: not yet 1 / 1.15 s
    EXPECT_TRUE(ball->IsMoving());
    // 57 steps make 0.891 s, which is past the 0.870 s the flight lasts.
    engine.Step(2, 1.0 / 64);
    EXPECT_FALSE(ball->IsMoving());
    ExpectNear(go->transform().Position(), {3, 4, 0});
    // A roll that runs out: the rate drops to 5 and the spin stops.
    engine.Step(1, 1.0 / 64);
    EXPECT_FALSE(ball->IsRolling());
    EXPECT_EQ(ball->CurrentRollingSpeed(), 0);
    auto* anim = idle->GetComponent<CustomizeUISpriteAnimation>();
    EXPECT_EQ(anim->framesPerSecond(), 5);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(FieldTest, ActorsPlayOneAnimationAtTheFieldsSpeed) {
    // Template rates at the field's speed, truncated; the catcher keeps its own.
    struct Rate {
        int fps, scaled;
    };
    // Truncated, not rounded: 30 * 1.15 is 34.5 and gives 34, and 24 * 1.15 is 27.6 and gives 27.
    for (Rate r : {Rate{30, 34}, Rate{20, 23}, Rate{24, 27}, Rate{60, 69}, Rate{100, 115}})
        EXPECT_EQ(field::ScaledFps(r.fps), r.scaled) << r.fps;

    NewHitter* hitter = core().Hitter();
    const auto& anims = hitter->Animations();  // idle 8, hit 20, bunt 10, bean ball 10
    // Scaling the running rate instead of the template's 20 would give 23, 26 and 29 over these
    // three hits.
    for (int i = 0; i < 3; ++i) hitter->OnHit();
    EXPECT_EQ(anims[1]->framesPerSecond(), 23);  // never compounds
    // The animations sit on separate objects, so the number of active ones tells whether the
    // earlier animation was switched off.
    int shown = 0;
    for (auto& a : anims) shown += a->gameObject()->ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(anims[1]->gameObject()->ActiveSelf());
    NewCatcher* catcher = core().Catcher();
    catcher->OnCatch();
    EXPECT_EQ(catcher->Animations()[1]->framesPerSecond(), 12);

    // Direction codes without an animation restart the current one.
    NewFielder* f = core().GetFielder(NewFielder::FielderCategory::SS);
    ASSERT_EQ(f->Animations().size(), static_cast<size_t>(NewFielder::kAnimCount));
    struct Run {
        int code;
        NewFielder::ANIM_TYPE anim;
    };
    using A = NewFielder::ANIM_TYPE;
    // The order matters. Codes 3, 5 and 7 have no animation of their own and keep the one left by
    // the entry before them, so 7 must follow 9 to give RUN_09.
    for (Run r : {Run{2, A::RUN_02}, Run{3, A::RUN_02}, Run{4, A::RUN_04}, Run{5, A::RUN_04},
                  Run{6, A::RUN_06}, Run{8, A::RUN_08}, Run{9, A::RUN_09}, Run{7, A::RUN_09}}) {
        f->OnRun(r.code);
        EXPECT_EQ(f->AnimType(), r.anim) << r.code;
        EXPECT_EQ(f->Animations()[static_cast<int>(r.anim)]->frameIndex, 0);
    }
    // A caught ball is hidden whether or not the catch is animated; a frozen sprite runs again.
    for (bool skip : {true, false}) {
        // Sets a known animation first: with the catch animation skipped, RUN_02 must still be
        // there afterwards.
        f->OnRun(2);
        // A new throw brings the ball back into play, so that the second pass tests the hiding
        // again.
        field.ball->OnThrown(CT::PITCH_FAST);
        f->OnCatch(A::FLY_CATCH, skip);
        EXPECT_EQ(f->AnimType(), skip ? A::RUN_02 : A::FLY_CATCH);
        EXPECT_TRUE(field.ball->IsCatched());
        EXPECT_FALSE(field.ball->gameObject()->ActiveSelf());
    }
    // Freezing disables the sprite of the current animation; the next OnIdle has to leave the idle
    // sprite enabled.
    f->StopAnim();
    EXPECT_FALSE(f->Animations()[static_cast<int>(A::FLY_CATCH)]->Enabled());
    f->OnIdle();
    EXPECT_TRUE(f->Animations()[0]->Enabled());
}

// The two lists together hold the 24 known results. The extra value 24 lies outside them and
// counts as the batter leaving.
TEST(HitterTest, TheBatterStaysWhileTheAtBatGoesOn) {
    using P = PitchingResultType;
    const P stays[] = {P::NONE,       P::STRIKE,     P::BALL,          P::PICK_OFF,
                       P::PITCH_OUT,  P::STEAL_BASE, P::FULL_COUNT,    P::TWO_STRIKE,
                       P::THREE_BALL, P::WILD_PITCH, P::PICK_OFF_FAIL, P::PITCH_OUT_FAIL};
    const P leaves[] = {P::FOUR_BALL,        P::STRIKE_OUT,     P::OUT,     P::HIT,
                        P::DOUBLE_HIT,       P::TRIPLE_HIT,     P::HOMERUN, P::DOUBLE_PLAY,
                        P::INTENTIONAL_WALK, P::SACRIFICE_BUNT, P::HIT_RUN, P::DEAD_BALL,
                        static_cast<P>(24)};
    for (P p : stays) EXPECT_TRUE(NewHitter::IsHitterStay(p)) << static_cast<int>(p);
    for (P p : leaves) EXPECT_FALSE(NewHitter::IsHitterStay(p)) << static_cast<int>(p);
}

TEST(DirectorTest, EachResultPlaysItsTree) {
    using P = PitchingResultType;
    using BT = BTPlayManager::BT_TYPE;
    // Indexed by the number of the result, so the order here must match the enumeration. Several
    // results share a tree: BT_THROW_BALL, for instance, stands at 2, 3, 11, 17 and 20.
    const BT want[] = {BT::BT_NONE,         BT::BT_THROW_STRIKE, BT::BT_THROW_BALL,    BT::BT_THROW_BALL,
                       BT::BT_THROW_STRIKE, BT::BT_FLY_OUT,      BT::BT_HIT,           BT::BT_DOUBLE_HIT,
                       BT::BT_TRIPLE_HIT,   BT::BT_HOMERUN,      BT::BT_DOUBLE_PLAY,   BT::BT_THROW_BALL,
                       BT::BT_PICK_OFF,     BT::BT_PITCH_OUT,    BT::BT_BUNT,          BT::BT_HIT,
                       BT::BT_STEAL,        BT::BT_THROW_BALL,   BT::BT_THROW_STRIKE,  BT::BT_PITCH_BEAN_BALL,
                       BT::BT_THROW_BALL,   BT::BT_WILD_PITCH,   BT::BT_PICK_OFF_FAIL, BT::BT_PITCH_OUT_FAIL};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(BTPlayManager::TypeOf(static_cast<P>(i)), want[i]) << i;
    // Numbers outside 0 to 23 must map to no tree instead of reading past the table.
    for (int i : {24, -1, 255}) EXPECT_EQ(BTPlayManager::TypeOf(static_cast<P>(i)), BT::BT_NONE) << i;
}

TEST_F(FieldTest, SetPlayersMakesFourteenActorsOnTheirAnchorsForTheBattingSide) {
    GameObject* actors = core().GoObjectParent();
    ASSERT_EQ(actors->ChildCount(), 14);
    for (auto& r : core().ListRunner()) {
        EXPECT_FALSE(r->gameObject()->ActiveSelf());
        ExpectNear(r->transform().Position(), field::layout::Anchor(BP::HOME_BASE));
    }
    // The anchors of the seven fielders follow each other from index 7 on, in the same order as
    // the fielder list.
    for (int i = 0; i < 7; ++i)
        ExpectNear(core().ListFielder()[i]->transform().Position(), field::layout::kAnchors[7 + i]);
    ExpectNear(core().Hitter()->transform().Position(), field::layout::Anchor(BP::BATTING_POSITION));
    // Live, the local side at home fielding in the top half: its pitcher carries the marker.
    EXPECT_TRUE(core().Pitcher()->MyTeamMarker()->ActiveSelf());
    EXPECT_FALSE(core().Hitter()->MyTeamMarker()->ActiveSelf());
    EXPECT_EQ(core().Hitter()->gameObject()->Name(), "NewHitter_Away");
    EXPECT_EQ(core().Pitcher()->gameObject()->Name(), "NewPitcher_Home");

    // The side changes: the old actors are gone after the frame, the local batters come in.
    engine::Ref<NewHitter> old(core().Hitter());
    // In the bottom half the local home side bats. The half must be known before SetPlayers, which
    // picks names and markers by it.
    SetResult(PitchingResultType::NONE, {}, true);
    core().SetPlayers();
    Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(actors->ChildCount(), 14);
    EXPECT_EQ(core().Hitter()->gameObject()->Name(), "NewHitter_Home");
    EXPECT_TRUE(core().Hitter()->MyTeamMarker()->ActiveSelf());
}

TEST_F(FieldTest, TurnStartPutsRunnersOnTheirLeadOffSpots) {
    using B = BaseType;
    struct Case {
        RunnerInfo record;
        BaseType finalBase;  // set before the turn starts
        BaseType finalAfter;
        BP at;
    };
    // A runner without a destination takes its current base as the final one. Those bound for B1
    // to B3 move to the runner spot of that base, and one bound for home is not moved.
    const Case cases[] = {
        {R(B::B2, B::NONE), B::NONE, B::B2, BP::SECOND_BASE_RUNNER},  // no destination: its current base
        {R(B::B1, B::B3), B::B3, B::B3, BP::THIRD_BASE_RUNNER},
        {R(B::B1, B::B1), B::B1, B::B1, BP::FIRST_BASE_RUNNER},
        {R(B::B3, B::HOME), B::HOME, B::HOME, BP::CATCHING_POSITION},  // stays where it is
    };
    for (const Case& c : cases) {
        NewRunner* r = core().ListRunner()[0].get();
        r->SetInfo(c.record);
        // Comes after SetInfo so that the case's own value is the one ResetPlayerPosition finds.
        r->SetFinalDestinationBase(c.finalBase);
        // Parks the runner away from the three runner spots, so that a move to one of them, or
        // none at all, can be told apart.
        r->transform().SetPosition(field::layout::Anchor(BP::CATCHING_POSITION));
        bool shown = r->gameObject()->ActiveSelf();
        core().ResetPlayerPosition();
        EXPECT_EQ(r->FinalDestinationBase(), c.finalAfter);
        ExpectNear(r->transform().Position(), field::layout::Anchor(c.at), "runner");
        // Resetting positions must not show a hidden runner or hide a shown one.
        EXPECT_EQ(r->gameObject()->ActiveSelf(), shown);
        EXPECT_EQ(r->AnimType(), NewRunner::ANIM_TYPE::IDLE);
    }
    // Fielders go home, the ball is hidden with its flags cleared.
    NewFielder* f = core().GetFielder(NewFielder::FielderCategory::CF);
    f->transform().SetPosition({1, 2, 0});
    field.ball->OnHit(CT::BAT_FLY_OUT, 1);
    core().ResetPlayerPosition();
    ExpectNear(f->transform().Position(), field::layout::Anchor(BP::CF_POSITION));
    EXPECT_FALSE(field.ball->IsMoving());
    EXPECT_FALSE(field.ball->gameObject()->ActiveSelf());
}

TEST(TaskMathTest, DirectionCodesAndRunnerAnchors) {
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    struct Dir {
        Vector3 d;
        int fielder, runner;
    };
    const float s = std::sqrt(0.5f);
    // Both codes depend on direction alone, hence the common start at (5,5). Fielders get 2 up, 4
    // left, 6 right and 8 down; runners get the diagonals 3, 1, 7 and 9. The ties are fixed too:
    // 45 degrees up to the right is 2 for a fielder, straight up is 3 and straight right is 9 for
    // a runner. No movement reads like a move to the right.
    const Dir dirs[] = {
        {{0, 1, 0}, 2, 3},        {{s, s, 0}, 2, 3},         {{0.866f, 0.5f, 0}, 6, 3}, {{-1, 0, 0}, 4, 7},
        {{1, 0, 0}, 6, 9},        {{0, -1, 0}, 8, 9},        {{-s, s, 0}, 2, 1},        {{0, 0, 0}, 6, 9},
        {{-0.6f, 0.8f, 0}, 2, 1}, {{-0.8f, -0.6f, 0}, 4, 7},
    };
    for (const Dir& d : dirs) {
        EXPECT_EQ(ActionFielderSetAniDirection::DirectionCode({5, 5, 0}, Vector3{5, 5, 0} + d.d * 10),
                  d.fielder)
            << d.d.x << "," << d.d.y;
        EXPECT_EQ(ActionRunnerSetAniDirection::DirectionCode({5, 5, 0}, Vector3{5, 5, 0} + d.d * 10),
                  d.runner)
            << d.d.x << "," << d.d.y;
    }
    struct Anchor {
        int base;
        int first, later;
    };
    // Bases 1 to 3 use anchors 21 to 23 when the flag is true and 0 to 2 when it is false. Bases 0
    // and 4 both mean anchor 3, and numbers outside 0 to 4 give -1.
    for (Anchor a : {Anchor{0, 3, 3}, Anchor{1, 21, 0}, Anchor{2, 22, 1}, Anchor{3, 23, 2}, Anchor{4, 3, 3},
                     Anchor{5, -1, -1}, Anchor{-1, -1, -1}}) {
        EXPECT_EQ(ActionRunnerSetBase::AnchorOf(a.base, true), a.first) << a.base;
        EXPECT_EQ(ActionRunnerSetBase::AnchorOf(a.base, false), a.later) << a.base;
    }
    // The catch reach grows with the frame time; 60 frames a second when none is set.
    struct Reach {
        float distance, dt, bound;
    };
    // A distance of 0.5 gives the same bound as 1, so short distances do not shrink the reach.
    // Doubling either the distance or the frame time doubles 1.15 to 2.3.
    for (Reach r : {Reach{1, 1.0f / 60, 1.15f}, Reach{0.5f, 1.0f / 60, 1.15f}, Reach{2, 1.0f / 60, 2.3f},
                    Reach{1, 1.0f / 30, 2.3f}})
        EXPECT_NEAR(ActionFielderCatch::Bound(r.distance, 1, r.dt), r.bound, 1e-5f)
            << r.distance << " " << r.dt;
}

}  // namespace

namespace {

TEST_F(FieldTest, TheGroundShowsTheChosenStadiumOrARandomOneInAReplay) {
    auto* data = engine::GameObject::Create("GlobalData")->AddComponent<GlobalData>();
    EXPECT_EQ(Ground::TextureName(), "ground_02");  // a live field without a match-success message
    data->SetMatchSuccess(std::make_shared<match::net::SCMatchSucess>());
    struct Case {
        int stadium, personal;
        const char* name;
    };
    // The texture number is the stadium index plus one, so 3 gives ground_04. Index 5 hands over
    // to the personal choice, where 2 gives ground_03; for index 4 the personal choice is ignored.
    for (Case c : {Case{0, 0, "ground_01"}, Case{3, 0, "ground_04"}, Case{4, 1, "ground_05"},
                   Case{5, 2, "ground_03"}}) {
        GameConstant::selectedStadium = c.stadium;
        GameConstant::selectedStadium_Personal = c.personal;
        EXPECT_EQ(Ground::TextureName(), c.name) << c.stadium << " " << c.personal;
    }
    GameConstant::selectedStadium = GameConstant::selectedStadium_Personal = 0;
    match->SetPlayType(GamePlayManager::PLAY_TYPE::REPLAY);
    std::set<std::string> seen;
    // With five textures to draw from, 200 draws make it practically certain that each turns up,
    // so the test does not depend on the seed.
    for (int i = 0; i < 200; ++i) seen.insert(Ground::TextureName());
    EXPECT_EQ(seen, (std::set<std::string>{"ground_01", "ground_02", "ground_03", "ground_04", "ground_05"}));
    // Whatever the side, the batting view is the one shown.
    field.ground->SetGround(false);
    EXPECT_TRUE(field.ground->IsBatGroundActive());
}

}  // namespace
