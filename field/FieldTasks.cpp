/*
 * Carries out the steps of a play tree that finish in a single update: starting ball flights,
 * switching animations, choosing where a runner goes next and reporting outs, safes and results.
 * Actors are looked up through the field holder, or through the tree's owner for runners, and a
 * missing one makes the step do nothing yet still succeed, so a play runs on to its end. Several
 * tasks cooperate through shared variables, one writing a direction, base or target that a later
 * one reads, so their order in the tree matters.
 */
#include "field/FieldTasks.h"

#include <span>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"
#include "field/FieldMath.h"
#include "field/NewBall.h"
#include "field/NewCatcher.h"
#include "field/NewHitter.h"
#include "field/NewPitcher.h"
#include "field/NewRunner.h"

namespace {

// The entries carry no values, so their order has to follow SoundPlayer::SOUND. A name inserted in
// the middle would shift all those after it.
constexpr const char* kSoundNames[] = {"SELECT_CARD",
                                       "SHOW_POPUP",
                                       "CLOSE",
                                       "BOX_OPEN",
                                       "PLAYBALL",
                                       "HIT_SHORT",
                                       "HIT_LONG",
                                       "BUNT",
                                       "HOMERUN",
                                       "RUN",
                                       "CATCH_CATCHER",
                                       "CATCH_FIELDER",
                                       "TITLE_START",
                                       "MATCH_START",
                                       "GAME_FINISH",
                                       "CARD_APPEAR",
                                       "CARD_UPGRADE",
                                       "CARD_DRAW",
                                       "CARD_DECIDE",
                                       "INNING_CHANGE",
                                       "TIMER_ALERT",
                                       "HOMERUN_CELEBRATION",
                                       "NARRATION_BALL",
                                       "NARRATION_BASEONBALL",
                                       "NARRATION_STRIKE",
                                       "NARRATION_STRIKEOUT",
                                       "WIN_INSTANT_CARD",
                                       "WIN_REGULAR_CARD",
                                       "CLICK",
                                       "SCORE",
                                       "HOMEPLATE_NEW"};
// Same order as FieldScreen::OutType, from B1 = 0 to FIELD = 4.
constexpr const char* kOutTypeNames[] = {"B1", "B2", "B3", "HOME", "FIELD"};

CoreResourceManager* Core() {
    return CoreResourceManager::Instance();
}
NewBall* FieldBall() {
    return Core() ? Core()->Ball() : nullptr;
}
// Null when the task has no owner or the owner is not a runner, so callers test the result.
NewRunner* OwnerRunner(const bt::Task& t) {
    return t.Owner() ? t.Owner()->GetComponent<NewRunner>() : nullptr;
}

// A negative position gives null, which lets callers pass the -1 of AnchorOf straight in. Other
// values have to be members of Ground::BasePosition.
engine::GameObject* Anchor(int position) {
    Ground* g = Core() ? Core()->Ground() : nullptr;
    return g && position >= 0 ? g->GetBase(static_cast<Ground::BasePosition>(position)) : nullptr;
}

}  // namespace

void ActionBallHit::DescribeParams(bt::Params& p) {
    p.Enum("CurveType", CurveType, std::span(CurveManager::kCurveTypeNames));
    p.Field("ballSpeed", ballSpeed);
}
// A hit hands its speed to the ball, so zero, negative and NaN values are refused. ActionThrowBall
// has no such check because its Do passes no speed on.
bool ActionBallHit::Validate(std::string& error) const {
    if (ballSpeed > 0) return true;
    error = "ballSpeed must be above 0";
    return false;
}
void ActionBallHit::Do() {
    if (auto* b = FieldBall()) b->OnHit(CurveType, ballSpeed);
}

void ActionThrowBall::DescribeParams(bt::Params& p) {
    p.Enum("CurveType", CurveType, std::span(CurveManager::kCurveTypeNames));
    p.Field("ballSpeed", ballSpeed);
}
void ActionThrowBall::Do() {
    if (auto* b = FieldBall()) b->OnThrown(CurveType);
}

// The ball is captured here and used in Do, so without a start there is no ball and Do has no
// effect.
void ActionBallCatched::OnStart() {
    _ball = FieldBall();
}
void ActionBallCatched::Do() {
    if (auto* b = _ball.get()) b->OnCatched();
}

// The catcher, hitter and pitcher tasks look up their actor at the moment they run and keep no
// reference to it, so they act on whichever actor the holder has at that time.
void ActionCatcherCatch::Do() {
    if (auto* c = Core() ? Core()->Catcher() : nullptr) c->OnCatch();
}
void ActionCatcherThrow::Do() {
    if (auto* c = Core() ? Core()->Catcher() : nullptr) c->OnThrow();
}
void ActionCatcherMiss::Do() {
    if (auto* c = Core() ? Core()->Catcher() : nullptr) c->OnMiss();
}
void ActionHitterSwing::Do() {
    if (auto* h = Core() ? Core()->Hitter() : nullptr) h->OnHit();
}
void ActionHitterBunt::Do() {
    if (auto* h = Core() ? Core()->Hitter() : nullptr) h->OnBunt();
}
void ActionHitterBeanball::Do() {
    if (auto* h = Core() ? Core()->Hitter() : nullptr) h->OnBeanball();
}
void ActionPitcherPitch::Do() {
    if (auto* p = Core() ? Core()->Pitcher() : nullptr) p->OnPitch();
}
void ActionPitcherPickOff::Do() {
    if (auto* p = Core() ? Core()->Pitcher() : nullptr) p->OnPickOff();
}

void ActionFielderAllStop::Do() {
    if (!Core()) return;
    for (auto& f : Core()->ListFielder())
        if (f) f->StopAnim();
}

void ActionFielderSetAnimation::DescribeParams(bt::Params& p) {
    // Adds the parameters of the fielder base class; leaving this out would drop them from the
    // task.
    ActionFielder::DescribeParams(p);
    p.Enum("AnimType", AnimType, std::span(NewFielder::kAnimTypeNames));
}
bt::TaskStatus ActionFielderSetAnimation::OnUpdate() {
    if (auto* f = Fielder()) f->SetAnimation(AnimType);
    return bt::TaskStatus::Success;
}

void ActionFielderSetAniDirection::DescribeParams(bt::Params& p) {
    ActionFielder::DescribeParams(p);
    p.Enum("targetPosition", targetPosition, std::span(Ground::kBasePositionNames));
    p.Field("sharedDirection", sharedDirection);
}
// Works on the unit vector, where a y of 0.7 is a slope of about 44 degrees. From the origin, (3,
// 4) has y 0.8 and gives 2, while (4, 3) has y 0.6 and gives 6. Two points in the same place
// normalise to zero and also give 6.
int ActionFielderSetAniDirection::DirectionCode(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d = field::Normalized(to - from);
    if (d.y >= 0.7f) return 2;
    if (d.y <= -0.7f) return 8;
    return d.x >= 0 ? 6 : 4;
}
bt::TaskStatus ActionFielderSetAniDirection::OnUpdate() {
    auto* a = Anchor(static_cast<int>(targetPosition));
    // If the fielder or the anchor is missing, the shared direction keeps its earlier value.
    if (auto* f = Fielder(); f && a)
        sharedDirection.Set(DirectionCode(f->transform().Position(), a->transform().Position()));
    return bt::TaskStatus::Success;
}

void ActionFielderRun::DescribeParams(bt::Params& p) {
    ActionFielder::DescribeParams(p);
    p.Field("sharedDirection", sharedDirection);
}
bt::TaskStatus ActionFielderRun::OnUpdate() {
    // Uses the code ActionFielderSetAniDirection wrote, if both are bound to the same variable, so
    // that task has to run first.
    if (auto* f = Fielder()) f->OnRun(sharedDirection.Get());
    return bt::TaskStatus::Success;
}

void ActionRunnerSetAniDirection::DescribeParams(bt::Params& p) {
    p.Field("target", target);
    p.Field("sharedDirection", sharedDirection);
}
// Runners have only diagonal codes, so the signs of x and y decide. From the origin, (-3, 4) gives
// 1 and (3, -4) gives 9. A level run counts as downward: (5, 0) gives 9 and (-5, 0) gives 7.
// Straight up gives 3.
int ActionRunnerSetAniDirection::DirectionCode(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 d = field::Normalized(to - from);
    if (d.y > 0) return d.x >= 0 ? 3 : 1;
    return d.x < 0 ? 7 : 9;
}
void ActionRunnerSetAniDirection::Do() {
    auto* t = target.Get().get();
    if (Owner() && t)
        sharedDirection.Set(DirectionCode(Owner()->transform().Position(), t->transform().Position()));
}

void ActionRunnerRun::DescribeParams(bt::Params& p) {
    p.Field("sharedDirection", sharedDirection);
}
void ActionRunnerRun::Do() {
    // The direction code has to be written before this step, or the runner starts with whatever
    // the variable last held.
    if (auto* r = OwnerRunner(*this)) r->OnRun(sharedDirection.Get());
}

// Home has two numbers: 0 as the start of a run and 4 as its end. It has no lead-off spot, so
// firstMove matters only for bases 1 to 3. The result is an int rather than a BasePosition so that
// -1 can mean no anchor.
int ActionRunnerSetBase::AnchorOf(int base, bool firstMove) {
    using BP = Ground::BasePosition;
    switch (base) {
        case 0:
            return int(BP::HOME_BASE);
        case 1:
            return int(firstMove ? BP::FIRST_BASE_RUNNER : BP::FIRST_BASE);
        case 2:
            return int(firstMove ? BP::SECOND_BASE_RUNNER : BP::SECOND_BASE);
        case 3:
            return int(firstMove ? BP::THIRD_BASE_RUNNER : BP::THIRD_BASE);
        case 4:
            return int(BP::HOME_BASE);
        default:
            return -1;
    }
}
void ActionRunnerSetBase::DescribeParams(bt::Params& p) {
    p.Field("TargetBaseNo", TargetBaseNo);
    p.Field("TargetTransform", TargetTransform);
    p.Field("IsFirstMove", IsFirstMove);
}
void ActionRunnerSetBase::Do() {
    if (auto* a = Anchor(AnchorOf(TargetBaseNo.Get(), IsFirstMove.Get()))) TargetTransform.Set(a);
}

void ActionRunnerSetNextBase::DescribeParams(bt::Params& p) {
    p.Field("CurrentBase", CurrentBase);
    p.Field("NextBase", NextBase);
    p.Field("TargetTransform", TargetTransform);
}
// Looks one base ahead and leaves CurrentBase alone. From 3, NextBase becomes 4 and the target is
// home. From 4, NextBase becomes 5 but the target stays as it was.
void ActionRunnerSetNextBase::Do() {
    int next = CurrentBase.Get() + 1;
    NextBase.Set(next);
    // Base to base: the later legs never use the lead-off spots, and 0 has no next-base anchor.
    if (next >= 1 && next <= 4)
        if (auto* a = Anchor(ActionRunnerSetBase::AnchorOf(next, false))) TargetTransform.Set(a);
}

void ActionMoveBaseFinished::DescribeParams(bt::Params& p) {
    p.Field("CurrentBase", CurrentBase);
}
// Completes a leg by moving the base count on. It belongs after the move: run before
// ActionRunnerSetNextBase on the same variable, it would make the runner skip a base.
void ActionMoveBaseFinished::Do() {
    CurrentBase.Set(CurrentBase.Get() + 1);
}

void ActionRunnerSetIsFirstMove::DescribeParams(bt::Params& p) {
    p.Field("IsFirstMoveFinal", IsFirstMoveFinal);
    p.Field("IsFirstMove", IsFirstMove);
}
// IsFirstMoveFinal is a fixed value from the tree. Copying it into the shared variable lets
// ActionRunnerSetBase choose between the lead-off spot and the base itself.
void ActionRunnerSetIsFirstMove::Do() {
    IsFirstMove.Set(IsFirstMoveFinal);
}

void ActionRunnerSetPosition::DescribeParams(bt::Params& p) {
    p.Field("Target", Target);
    p.Field("CurrentBase", CurrentBase);
}
void ActionRunnerSetPosition::Do() {
    auto* t = Target.Get().get();
    // Places the runner at once, without the frame-by-frame travel of ActionMoveTo.
    if (Owner() && t) Owner()->transform().SetPosition(t->transform().Position());
}

void ActionRunnerSequenceFinished::Do() {
    if (auto* r = OwnerRunner(*this)) r->OnSequenceFinished();
}

void ActionStartBaseRunning::Do() {
    auto* core = Core();
    if (!core) return;
    // Record i goes to runner i, so both lists have to keep the same slot order. With two records
    // and four runners, runners 2 and 3 get no call.
    const auto& records = FieldMatch::Runners();
    const auto& runners = core->ListRunner();
    // The field has one actor per runner slot; records beyond them have no one to show them.
    for (size_t i = 0; i < records.size() && i < runners.size(); ++i)
        if (auto* r = runners[i].get()) r->OnRun(records[i]);
    if (auto* h = core->Hitter()) h->SetActive(h->IsHitterStay());
}

void ActionPlaySound::DescribeParams(bt::Params& p) {
    p.Enum("sound", sound, std::span(kSoundNames));
    p.Field("waitTime", waitTime);
}
// The wait time goes to the sound player and does not hold up the tree, which moves on in the same
// update.
void ActionPlaySound::Do() {
    if (auto* s = SoundPlayer::Instance()) s->Play(sound, waitTime, 1, false);
}

void ActionShowOut::DescribeParams(bt::Params& p) {
    p.Enum("OutType", OutType, std::span(kOutTypeNames));
}
void ActionShowOut::Do() {
    FieldMatch::ShowBaseOut(OutType);
}
void ActionShowSafe::Do() {
    FieldMatch::ShowBaseSafe();
}
void ActionShowResultFinal::Do() {
    FieldMatch::ShowResultFinal();
}
// Ends the play through the play director, whereas the out, safe and result tasks above call
// FieldMatch directly.
void ActionOnFinishResultFinal::Do() {
    BTPlayManager::EndPlay();
}
