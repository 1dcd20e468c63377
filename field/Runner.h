#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/gui/TweenPosition.h"
#include "field/FieldAnimator.h"
#include "match/net/RunnerInfo.h"

// The older three-dimensional runner: a position tween carries it one base a leg, and each
// finished leg starts the next until it stands on its destination.
class Runner : public engine::Component {
public:
    enum class STATE { IDLE = 0, BAT = 1, RUN = 2 };
    using BaseType = match::net::BaseType;

    Runner(FieldAnimator* animator, gui::TweenPosition* tpDestination)
        : _animator(animator), _tpDestination(tpDestination) {}

    BaseType FinalDestinationBase() const { return _finalDestinationBase; }
    bool IsActive() const { return _isActive; }
    const std::optional<match::net::RunnerInfo>& RunnerInfo() const { return _runnerInfo; }
    STATE State() const { return _state; }

    void SetInfo(const match::net::RunnerInfo& info);
    void OnRun(const match::net::RunnerInfo& info);
    void SetCurrentBase(BaseType base);
    void SetDestinationBase(BaseType base);
    // The end of a leg: the next one, or the runner settles.
    void OnFinishRunning();
    void OnIdle();
    void OnRun();

    void Awake() override;

private:
    STATE _state = STATE::IDLE;
    BaseType _tempCurrentBase = BaseType::NONE;
    engine::Ref<engine::GameObject> _goCurrentBase;
    BaseType _tempDestinationBase = BaseType::NONE;
    BaseType _finalDestinationBase = BaseType::NONE;
    engine::Ref<engine::GameObject> _goDestinationBase;
    engine::Ref<FieldAnimator> _animator;
    engine::Ref<gui::TweenPosition> _tpDestination;
    bool _isActive = false;
    std::optional<match::net::RunnerInfo> _runnerInfo;
};

namespace field {
// The base bag of a base for the older runners: B1..B3 their bags, NONE and HOME home plate,
// anything else none.
engine::GameObject* OlderBaseAnchor(match::net::BaseType base);
}  // namespace field
