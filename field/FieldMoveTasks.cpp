/*
 * Moves fielders and runners over several frames, decides when a ball is caught, and answers the
 * yes-or-no questions a play tree branches on. OnStart captures the actors and the starting state,
 * and OnUpdate then works from them once a frame, so a start has to come before the updates. Timed
 * moves recompute the position from the start point and the elapsed time instead of adding up
 * steps, which lets them follow a target that moves. A move that lacks its actor reports success
 * so the tree goes on, while a catch that lacks one keeps waiting.
 */
#include "field/FieldMoveTasks.h"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "field/CoreResourceManager.h"
#include "field/CurveManager.h"
#include "field/FieldMatch.h"
#include "field/FieldMath.h"
#include "field/NewBall.h"

using bt::TaskStatus;
using engine::Vector3;
using field::SpeedFactor;
using field::SqrDistance;

namespace {

// The names follow the values of Mode, 0 and 1. The table carries no values of its own, so a new
// mode has to be added in the same place in both.
constexpr const char* kModeNames[] = {"BY_TIME", "BY_SPEED"};

NewBall* FieldBall() {
    auto* core = CoreResourceManager::Instance();
    return core ? core->Ball() : nullptr;
}

// One timed step: the linear way from the start to the target's current position.
Vector3 TimedStep(Vector3 start, Vector3 target, float elapsed, float time) {
    // With a time of 2, 0.5 elapsed and a speed factor of 1, f is 0.25, a quarter of the way. The
    // clamp keeps a long frame from carrying the actor past the target. The division needs a time
    // above 0, which ActionMoveTo ensures in OnStart and the fielder tasks in Validate.
    float f = std::clamp(elapsed * SpeedFactor() / time, 0.0f, 1.0f);
    return start + (target - start) * f;
}

}  // namespace

void ActionMoveTo::DescribeParams(bt::Params& p) {
    p.Field("target", target);
    p.Field("time", time);
}
void ActionMoveTo::OnStart() {
    // This min() is the smallest positive normal float, not the most negative one, so the test
    // catches zero and negative times before TimedStep divides by them.
    if (time < std::numeric_limits<float>::min()) time = 0.1f;
    _startPosition = Owner() ? Owner()->transform().Position() : Vector3{};
    _elapsedTime = 0;
}
bool ActionMoveTo::HasArrived() const {
    auto* t = target.Get().get();
    // The limit applies to the squared distance, so arrival means within about 0.03 units.
    return Owner() && t && SqrDistance(Owner()->transform().Position(), t->transform().Position()) < 0.001f;
}
TaskStatus ActionMoveTo::OnUpdate() {
    auto* t = target.Get().get();
    // Nothing to go to: the leg is over rather than a stalled tree.
    if (!Owner() || !t || HasArrived()) return TaskStatus::Success;
    Owner()->transform().SetPosition(
        TimedStep(_startPosition, t->transform().Position(), _elapsedTime, time));
    // Time is added after the move, so the first update leaves the owner at its start. Success
    // likewise comes one update after the step that reaches the target, when HasArrived sees the
    // new position.
    _elapsedTime += engine::Time::DeltaTime();
    return TaskStatus::Running;
}

void ActionFielderMoveTo::DescribeParams(bt::Params& p) {
    // The base describes its own parameters first; without this call they would not be read for
    // this task.
    ActionFielder::DescribeParams(p);
    p.Enum("targetPosition", targetPosition, std::span(Ground::kBasePositionNames));
    p.Field("time", time);
}
bool ActionFielderMoveTo::Validate(std::string& error) const {
    if (time > 0) return true;
    error = "time must be above 0";
    return false;
}
void ActionFielderMoveTo::OnStart() {
    SetFielder();
    auto* core = CoreResourceManager::Instance();
    Ground* g = core ? core->Ground() : nullptr;
    // The anchor object is looked up once, but its position is read again in each update.
    goTargetPosition = g ? g->GetBase(targetPosition) : nullptr;
    startPosition = Fielder() ? Fielder()->transform().Position() : Vector3{};
    elapsedTime = 0;
}
bool ActionFielderMoveTo::HasArrived() const {
    // Tighter than ActionMoveTo: a squared 0.00001 is about 0.003 units, so the fielder stands
    // almost exactly on the anchor.
    return Fielder() && goTargetPosition &&
           SqrDistance(Fielder()->transform().Position(), goTargetPosition->transform().Position()) <
               0.00001f;
}
TaskStatus ActionFielderMoveTo::OnUpdate() {
    if (!Fielder() || !goTargetPosition || HasArrived()) return TaskStatus::Success;
    Fielder()->transform().SetPosition(
        TimedStep(startPosition, goTargetPosition->transform().Position(), elapsedTime, time));
    elapsedTime += engine::Time::DeltaTime();
    return TaskStatus::Running;
}

void ActionFielderBallChasing::DescribeParams(bt::Params& p) {
    ActionFielder::DescribeParams(p);
    p.Enum("mode", mode, std::span(kModeNames));
    p.Field("time", time);
    p.Field("speed", speed);
}
bool ActionFielderBallChasing::Validate(std::string& error) const {
    // Only the value the chosen mode uses is checked. Writing the test as !(x > 0) also refuses
    // NaN, which x <= 0 would let through.
    if (mode == Mode::BY_TIME && !(time > 0)) {
        error = "time must be above 0";
        return false;
    }
    if (mode == Mode::BY_SPEED && !(speed > 0)) {
        error = "speed must be above 0";
        return false;
    }
    return true;
}
void ActionFielderBallChasing::OnStart() {
    SetFielder();
    Ball = FieldBall();
    if (auto* c = FieldMatch::Curves()) destinationPos = c->GetPoint(1);
    elapsedTime = 0;
    startPosition = Fielder() ? Fielder()->transform().Position() : Vector3{};
}
TaskStatus ActionFielderBallChasing::OnUpdate() {
    NewFielder* f = Fielder();
    if (!f) return TaskStatus::Success;
    Vector3 target = destinationPos;
    // While the ball moves, the fielder heads for the curve's point 1, taken at the start. Once
    // the ball is at rest, the target becomes the ball's own position.
    if (auto* b = Ball.get(); b && !b->IsMoving()) target = b->transform().Position();
    Vector3 at = f->transform().Position();
    // A fielder who reaches the landing point before the ball succeeds here without waiting for
    // it; the waiting is done by ActionFielderCatch.
    if (SqrDistance(at, target) < 0.001f) return TaskStatus::Success;
    if (mode == Mode::BY_TIME) {
        f->transform().SetPosition(TimedStep(startPosition, target, elapsedTime, time));
        elapsedTime += engine::Time::DeltaTime();
    } else {
        // The last step ends on the target: a longer one would pass it on every update.
        Vector3 way = target - at;
        float left = way.Magnitude();
        // Speed 10 over a 0.02 s frame at factor 1 gives a step of 0.2. With 0.5 left, the fielder
        // covers 0.2 / 0.5, or 40 percent, of the remaining way.
        float step = speed * engine::Time::DeltaTime() * SpeedFactor();
        f->transform().SetPosition(step >= left ? target : at + way * (step / left));
    }
    return TaskStatus::Running;
}

void ActionFielderCatch::DescribeParams(bt::Params& p) {
    ActionFielder::DescribeParams(p);
    p.Enum("animType", animType, std::span(NewFielder::kAnimTypeNames));
    p.Field("isSkipAnim", isSkipAnim);
    p.Field("distance", distance);
}
void ActionFielderCatch::OnStart() {
    SetFielder();
    Ball = FieldBall();
}
void ActionFielderCatch::OnReset() {
    OnStart();
}
// The result is compared with a squared distance, so a bound of 4 means a reach of 2 units. At the
// target frame rate, rate * dt is 1 and drops out. A frame twice as long doubles the bound, so a
// ball that travels further between two updates can still be caught. The threshold is a floor:
// with it at 1, a distance of 0.5 counts as 1.
float ActionFielderCatch::Bound(float distance, float threshold, float dt) {
    // A field run without a set frame rate counts as the 60 frames a second it is made for.
    int r = engine::Application::TargetFrameRate();
    float rate = r > 0 ? static_cast<float>(r) : 60.0f;
    return std::max(distance, threshold) * rate * dt * SpeedFactor();
}
TaskStatus ActionFielderCatch::OnUpdate() {
    NewFielder* f = Fielder();
    NewBall* b = Ball.get();
    // Success would tell the tree that a catch had happened, so a missing fielder or ball leaves
    // the task running.
    if (!f || !b) return TaskStatus::Running;
    float bound = Bound(distance, _threshold, engine::Time::DeltaTime());
    if (SqrDistance(f->transform().Position(), b->transform().Position()) >= bound)
        return TaskStatus::Running;
    f->OnCatch(animType, isSkipAnim);
    return TaskStatus::Success;
}

void ConditionalIsBallCatched::OnStart() {
    Ball = FieldBall();
}
TaskStatus ConditionalIsBallCatched::OnUpdate() {
    // A missing ball counts as not caught.
    return Ball && Ball->IsCatched() ? TaskStatus::Success : TaskStatus::Failure;
}

void ConditionalIsBaseRunningFinished::DescribeParams(bt::Params& p) {
    p.Field("CurrentBase", CurrentBase);
    p.Field("DestinationBase", DestinationBase);
}
TaskStatus ConditionalIsBaseRunningFinished::OnUpdate() {
    // Tests equality, not order. If CurrentBase is the variable ActionMoveBaseFinished raises, a
    // runner going from 1 to 3 is finished after two legs.
    return CurrentBase.Get() == DestinationBase.Get() ? TaskStatus::Success : TaskStatus::Failure;
}

void ConditionalIsDestinationBaseNone::DescribeParams(bt::Params& p) {
    p.Field("DestinationBase", DestinationBase);
}
TaskStatus ConditionalIsDestinationBaseNone::OnUpdate() {
    // Zero can stand for no destination because a run that ends at home has base number 4, as in
    // ActionRunnerSetBase::AnchorOf.
    return DestinationBase.Get() == 0 ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus ConditionallsDoublePlayOneOut::OnUpdate() {
    return FieldMatch::IsTwoOut() ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus ConditionallsWating::OnUpdate() {
    const auto& r = FieldMatch::PlayResult();
    // The card is recognised by its exact name, so this text has to match the card data.
    bool waiting = r.MyUseTacticCard.Name == "CARD_WAITING" || r.OpponentUseTacticCard.Name == "CARD_WAITING";
    return waiting ? TaskStatus::Success : TaskStatus::Failure;
}
