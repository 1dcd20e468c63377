/*
 * Moves the older runner's sprite by a tree that is told the current and destination base. SetInfo
 * places it at home; OnRun places it at its current base and enables the tree. OnSequenceFinished
 * disables the tree, then reports an out or decides whether the runner stays visible.
 */
#include "field/BTRunner.h"

#include "engine/Transform.h"
#include "field/FieldMatch.h"
#include "field/Runner.h"

using match::net::BaseType;

void BTRunner::Awake() {
    TakeTree(_strAnimationName);
    if (_bt) _bt->SetVariableValue("GoAnimationSprite", bt::ObjectRef(_goRunner.get()));
}

void BTRunner::SetInfo(const match::net::RunnerInfo& info) {
    _runnerInfo = info;
    gameObject()->SetActive(info.CurrentBase != BaseType::NONE);
    if (auto* home = field::OlderBaseAnchor(BaseType::HOME))
        transform().SetPosition(home->transform().Position());
}

void BTRunner::SetCurrentBase(BaseType base) {
    int b = static_cast<int>(base);
    // Values outside 0 to 4 stand at home: 5 gives HOME.
    auto* a = field::OlderBaseAnchor(b >= 0 && b <= 4 ? base : BaseType::HOME);
    if (a) transform().SetPosition(a->transform().Position());
}

void BTRunner::OnRun(const match::net::RunnerInfo& info) {
    // Out without a destination: reported at the base held, with no tree run.
    if (info.IsOut && info.DestinationBase == BaseType::NONE) {
        FieldMatch::OnRunnerOut(info.CurrentBase);
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(info.CurrentBase != BaseType::NONE || info.DestinationBase != BaseType::NONE);
    _finalDestinationBase = info.DestinationBase;
    _runnerInfo = info;
    if (_bt) {
        // Set before EnableBehavior below, so the tree starts from this run's bases.
        _bt->SetVariableValue("CurrentBase", static_cast<int>(info.CurrentBase));
        _bt->SetVariableValue("DestinationBase", static_cast<int>(info.DestinationBase));
    }
    SetCurrentBase(info.CurrentBase);
    if (info.CurrentBase != info.DestinationBase && info.DestinationBase != BaseType::NONE)
        OnRun();
    else
        OnIdle();
    if (_bt) _bt->EnableBehavior();
}

void BTRunner::OnSequenceFinished() {
    if (_bt) _bt->DisableBehavior();
    if (_runnerInfo && _runnerInfo->IsOut) {
        // An out on the way is reported at the base run to, which is then cleared.
        FieldMatch::OnRunnerOut(_finalDestinationBase);
        _finalDestinationBase = BaseType::NONE;
        gameObject()->SetActive(false);
        return;
    }
    OnIdle();
    if (!_runnerInfo) return;
    const auto& r = *_runnerInfo;
    // A runner whose destination was home is hidden; one still on a base stays shown.
    gameObject()->SetActive(r.DestinationBase != BaseType::HOME &&
                            (r.CurrentBase != BaseType::NONE || r.DestinationBase != BaseType::NONE));
}

void BTRunner::OnRun() {
    Show(_goIdle.get(), false);
    Show(_goRunner.get(), true);
}

void BTRunner::OnIdle() {
    Show(_goIdle.get(), true);
    Show(_goRunner.get(), false);
}
