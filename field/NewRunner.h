#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/bt/BehaviorTree.h"
#include "field/FieldAnim.h"
#include "match/net/RunnerInfo.h"

// One of the four runners. Runner i shows record i of the play result; a play starts its own
// tree (variables "CurrentBase" and "DestinationBase"), which carries it from base to base and
// ends with OnSequenceFinished, where it settles and a run reaches the scoreboard.
class NewRunner : public engine::Component {
public:
    enum class ANIM_TYPE { IDLE = 0, RUN_B2 = 1, RUN_B1 = 2, RUN_B3 = 3, RUN_HOME = 4 };
    using BaseType = match::net::BaseType;

    // The packaged runner tree.
    static constexpr const char* kTreeFile = "trees/field/Runner.json";

    NewRunner(bt::BehaviorTree* tree, field::AnimList anims);

    const std::optional<match::net::RunnerInfo>& RunnerInfo() const { return _runnerInfo; }
    BaseType FinalDestinationBase() const { return _finalDestinationBase; }
    void SetFinalDestinationBase(BaseType base) { _finalDestinationBase = base; }

    void SetInfo(const match::net::RunnerInfo& info);
    void OnRun(const match::net::RunnerInfo& newRunnerInfo);
    void OnRun(int direction);
    void OnIdle() {
        _animType = ANIM_TYPE::IDLE;
        PlayAnim();
    }
    void PlayAnim();
    void OnSequenceFinished();

    bt::BehaviorTree* Tree() const { return _bt.get(); }
    ANIM_TYPE AnimType() const { return _animType; }

    void Awake() override;

private:
    engine::Ref<bt::BehaviorTree> _bt;
    ANIM_TYPE _animType = ANIM_TYPE::IDLE;
    field::AnimList _listSprAnim;
    std::vector<int> _originalFps;
    std::optional<match::net::RunnerInfo> _runnerInfo;
    BaseType _finalDestinationBase = BaseType::NONE;
};
