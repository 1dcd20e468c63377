#pragma once

#include "core/SoundPlayer.h"
#include "engine/Object.h"
#include "engine/bt/Task.h"
#include "field/ActionFielder.h"
#include "field/CurveManager.h"
#include "field/FieldScreen.h"
#include "field/Ground.h"
#include "field/NewFielder.h"

#include "field/NewBall.h"

// The field's one-frame actions: each does its work in its first update and succeeds. The ball,
// hitter, pitcher, catcher and fielders are those of the field holder; the owner of a runner's
// tree is the runner.

// Base of the one-frame actions.
class FieldAction : public bt::Action {
public:
    bt::TaskStatus OnUpdate() final {
        Do();
        return bt::TaskStatus::Success;
    }

protected:
    virtual void Do() = 0;
};

class ActionBallHit : public FieldAction {
public:
    CurveManager::Curve_Type CurveType = CurveManager::Curve_Type::BAT_HIT_ONE;
    float ballSpeed = 1;
    void DescribeParams(bt::Params& p) override;
    bool Validate(std::string& error) const override;

protected:
    void Do() override;
};

// A thrown flight always lasts the thrown time; ballSpeed is read from the tree but not used.
class ActionThrowBall : public FieldAction {
public:
    CurveManager::Curve_Type CurveType = CurveManager::Curve_Type::PITCH_FAST;
    float ballSpeed = 0;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionBallCatched : public FieldAction {
public:
    void OnStart() override;
    NewBall* Ball() const { return _ball.get(); }

protected:
    void Do() override;
    engine::Ref<NewBall> _ball;
};

class ActionCatcherCatch : public FieldAction {
protected:
    void Do() override;
};
class ActionCatcherThrow : public FieldAction {
protected:
    void Do() override;
};
class ActionCatcherMiss : public FieldAction {
protected:
    void Do() override;
};
class ActionHitterSwing : public FieldAction {
protected:
    void Do() override;
};
class ActionHitterBunt : public FieldAction {
protected:
    void Do() override;
};
class ActionHitterBeanball : public FieldAction {
protected:
    void Do() override;
};
class ActionPitcherPitch : public FieldAction {
protected:
    void Do() override;
};
class ActionPitcherPickOff : public FieldAction {
protected:
    void Do() override;
};

// Freezes every fielder's sprite on its current frame.
class ActionFielderAllStop : public FieldAction {
protected:
    void Do() override;
};

class ActionFielderSetAnimation : public ActionFielder {
public:
    NewFielder::ANIM_TYPE AnimType = NewFielder::ANIM_TYPE::IDLE;
    void DescribeParams(bt::Params& p) override;
    bt::TaskStatus OnUpdate() override;
};

// Writes the running direction code from the fielder towards an anchor: 2 up, 8 down, else 6
// right or 4 left.
class ActionFielderSetAniDirection : public ActionFielder {
public:
    Ground::BasePosition targetPosition = Ground::BasePosition::FIRST_BASE;
    bt::SharedInt sharedDirection;
    void DescribeParams(bt::Params& p) override;
    bt::TaskStatus OnUpdate() override;
    static int DirectionCode(engine::Vector3 from, engine::Vector3 to);
};

class ActionFielderRun : public ActionFielder {
public:
    bt::SharedInt sharedDirection;
    void DescribeParams(bt::Params& p) override;
    bt::TaskStatus OnUpdate() override;
};

// Writes the runner direction code from the owner towards the target: 3 up-right, 1 up-left,
// 7 down-left, 9 down-right.
class ActionRunnerSetAniDirection : public FieldAction {
public:
    bt::SharedGameObject target;
    bt::SharedInt sharedDirection;
    void DescribeParams(bt::Params& p) override;
    static int DirectionCode(engine::Vector3 from, engine::Vector3 to);

protected:
    void Do() override;
};

class ActionRunnerRun : public FieldAction {
public:
    bt::SharedInt sharedDirection;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

// The anchor of a base for the runner tasks: a first move starts from the lead-off spot. A base
// number outside 0..4 leaves the target as it was.
class ActionRunnerSetBase : public FieldAction {
public:
    bt::SharedInt TargetBaseNo;
    bt::SharedGameObject TargetTransform;
    bt::SharedBool IsFirstMove;
    void DescribeParams(bt::Params& p) override;
    // The anchor of that base number, or -1 when it has none.
    static int AnchorOf(int base, bool firstMove);

protected:
    void Do() override;
};

class ActionRunnerSetNextBase : public FieldAction {
public:
    bt::SharedInt CurrentBase;
    bt::SharedInt NextBase;
    bt::SharedGameObject TargetTransform;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionMoveBaseFinished : public FieldAction {
public:
    bt::SharedInt CurrentBase;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionRunnerSetIsFirstMove : public FieldAction {
public:
    bool IsFirstMoveFinal = false;
    bt::SharedBool IsFirstMove;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionRunnerSetPosition : public FieldAction {
public:
    bt::SharedGameObject Target;
    bt::SharedInt CurrentBase;  // read from the tree, not used
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionRunnerSequenceFinished : public FieldAction {
protected:
    void Do() override;
};

// Hands each runner its record of the play and decides whether the batter stays at the plate.
class ActionStartBaseRunning : public FieldAction {
protected:
    void Do() override;
};

class ActionPlaySound : public FieldAction {
public:
    SoundPlayer::SOUND sound = SoundPlayer::SOUND::CLICK;
    float waitTime = 0;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionShowOut : public FieldAction {
public:
    FieldScreen::OutType OutType = FieldScreen::OutType::B1;
    void DescribeParams(bt::Params& p) override;

protected:
    void Do() override;
};

class ActionShowSafe : public FieldAction {
protected:
    void Do() override;
};

class ActionShowResultFinal : public FieldAction {
protected:
    void Do() override;
};

// The end of every play tree: the match screen's end-of-play handler.
class ActionOnFinishResultFinal : public FieldAction {
protected:
    void Do() override;
};

class ActionInitPlayers : public FieldAction {
protected:
    void Do() override {}
};
