#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/bt/Task.h"
#include "field/ActionFielder.h"
#include "field/Ground.h"
#include "field/NewFielder.h"

#include "field/NewBall.h"

// The field's tasks that last several frames, and its conditions.

// Carries the tree's owner (a runner) to a target in `time` seconds before the speed factor,
// following the target if it moves. A time of 0 or less moves in 0.1 s.
class ActionMoveTo : public bt::Action {
public:
    bt::SharedGameObject target;
    float time = 0;
    void DescribeParams(bt::Params& p) override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
    bool HasArrived() const;

private:
    float _elapsedTime = 0;
    engine::Vector3 _startPosition{};
};

// Carries a fielder to an anchor in `time` seconds before the speed factor; a tree must give a
// positive time (one that does not is refused when it loads).
class ActionFielderMoveTo : public ActionFielder {
public:
    Ground::BasePosition targetPosition = Ground::BasePosition::B1_POSITION;
    float time = 0;
    void DescribeParams(bt::Params& p) override;
    bool Validate(std::string& error) const override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
    bool HasArrived() const;

private:
    engine::Ref<engine::GameObject> goTargetPosition;
    float elapsedTime = 0;
    engine::Vector3 startPosition{};
};

// Runs a fielder to where the ball will land while it flies, then to the ball itself; in `time`
// seconds (BY_TIME) or at `speed` units a second (BY_SPEED, whose last step ends on the target).
class ActionFielderBallChasing : public ActionFielder {
public:
    enum class Mode { BY_TIME = 0, BY_SPEED = 1 };
    Mode mode = Mode::BY_TIME;
    float time = 1;
    float speed = 10;
    void DescribeParams(bt::Params& p) override;
    bool Validate(std::string& error) const override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;

private:
    engine::Ref<NewBall> Ball;
    engine::Vector3 destinationPos{};
    float elapsedTime = 0;
    engine::Vector3 startPosition{};
};

// Waits until the ball is within reach of the fielder, then catches it.
class ActionFielderCatch : public ActionFielder {
public:
    NewFielder::ANIM_TYPE animType = NewFielder::ANIM_TYPE::FLY_CATCH;
    bool isSkipAnim = false;
    float distance = 1;
    void DescribeParams(bt::Params& p) override;
    void OnStart() override;
    void OnReset() override;
    bt::TaskStatus OnUpdate() override;
    // The squared reach for a frame of `dt` seconds.
    static float Bound(float distance, float threshold, float dt);

private:
    float _threshold = 1;
    engine::Ref<NewBall> Ball;
};

class ConditionalIsBallCatched : public bt::Conditional {
public:
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;

private:
    engine::Ref<NewBall> Ball;
};

class ConditionalIsBaseRunningFinished : public bt::Conditional {
public:
    bt::SharedInt CurrentBase;
    bt::SharedInt DestinationBase;
    void DescribeParams(bt::Params& p) override;
    bt::TaskStatus OnUpdate() override;
};

class ConditionalIsDestinationBaseNone : public bt::Conditional {
public:
    bt::SharedInt DestinationBase;
    void DescribeParams(bt::Params& p) override;
    bt::TaskStatus OnUpdate() override;
};

// The scoreboard shows its second out marker.
class ConditionallsDoublePlayOneOut : public bt::Conditional {
public:
    bt::SharedBool oneOut;  // read from the tree, not used
    void DescribeParams(bt::Params& p) override { p.Field("oneOut", oneOut); }
    bt::TaskStatus OnUpdate() override;
};

// Either side played the waiting card in this play.
class ConditionallsWating : public bt::Conditional {
public:
    bt::TaskStatus OnUpdate() override;
};
