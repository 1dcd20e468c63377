/*
 * Declares a runner that keeps the last RunnerInfo it stored, since its visibility and an out on
 * the way are settled only when its tree's sequence ends.
 */
#pragma once

#include <optional>

#include "field/BTPlayer.h"
#include "match/net/RunnerInfo.h"

// The older sprite runner: its own tree carries it from base to base.
class BTRunner : public BTPlayer {
public:
    using BaseType = match::net::BaseType;
    struct Sprites {
        engine::GameObject* idle = nullptr;
        engine::GameObject* runner = nullptr;
        std::string animationName;
    };
    explicit BTRunner(const Sprites& s)
        : _goIdle(s.idle), _goRunner(s.runner), _strAnimationName(s.animationName) {}

    BaseType FinalDestinationBase() const { return _finalDestinationBase; }
    // Empty until SetInfo or a run stores one; a runner out without a destination stores nothing.
    const std::optional<match::net::RunnerInfo>& RunnerInfo() const { return _runnerInfo; }
    void SetInfo(const match::net::RunnerInfo& info);
    void OnRun(const match::net::RunnerInfo& info);
    void OnSequenceFinished() override;
    void SetCurrentBase(BaseType base);
    void OnRun();
    void OnIdle();

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _goIdle, _goRunner;
    std::string _strAnimationName;
    std::optional<match::net::RunnerInfo> _runnerInfo;
    // NONE before the first run and again once an out is reported at the destination.
    BaseType _finalDestinationBase = BaseType::NONE;
};
