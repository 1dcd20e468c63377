/*
 * Carries a runner from base to base with a position tween. OnRun with a record puts the runner on
 * its current base and starts the first leg; the tween's finish callback, hooked up in Awake,
 * enters OnFinishRunning, which starts the next leg or settles the runner. The two temporary bases
 * are the ends of the leg under way, the final one is where the chain stops, and the saved record
 * decides what happens on arrival.
 */
#include "field/Runner.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"

using match::net::BaseType;

namespace field {
engine::GameObject* OlderBaseAnchor(BaseType base) {
    auto* core = CoreResourceManager::Instance();
    Ground* g = core ? core->Ground() : nullptr;
    if (!g) return nullptr;
    using BP = Ground::BasePosition;
    switch (base) {
        case BaseType::B1:
            return g->GetBase(BP::FIRST_BASE);
        case BaseType::B2:
            return g->GetBase(BP::SECOND_BASE);
        case BaseType::B3:
            return g->GetBase(BP::THIRD_BASE);
        case BaseType::NONE:
        case BaseType::HOME:
            return g->GetBase(BP::HOME_BASE);
    }
    return nullptr;
}
}  // namespace field

void Runner::Awake() {
    if (auto* tp = _tpDestination.get()) {
        tp->SetEnabled(false);
        tp->worldSpace = true;
        // What the scene binds: each finished leg carries on to the next.
        tp->AddOnFinished([this] { OnFinishRunning(); });
    }
}

void Runner::SetInfo(const match::net::RunnerInfo& info) {
    _runnerInfo = info;
    gameObject()->SetActive(info.CurrentBase != BaseType::NONE);
    if (auto* home = field::OlderBaseAnchor(BaseType::HOME))
        transform().SetPosition(home->transform().Position());
}

void Runner::OnRun(const match::net::RunnerInfo& info) {
    // Out with nowhere to go: reported at the current base and hidden at once, with no leg run and
    // the saved record unchanged.
    if (info.IsOut && info.DestinationBase == BaseType::NONE) {
        FieldMatch::OnRunnerOut(info.CurrentBase);
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(info.CurrentBase != BaseType::NONE || info.DestinationBase != BaseType::NONE);
    _tempCurrentBase = info.CurrentBase;
    // One base on, whatever the destination: from B1 to B3 the first leg ends at B2, and
    // OnFinishRunning adds the second.
    _tempDestinationBase = static_cast<BaseType>(static_cast<int>(info.CurrentBase) + 1);
    _finalDestinationBase = info.DestinationBase;
    SetCurrentBase(info.CurrentBase);
    if (info.CurrentBase != info.DestinationBase && info.DestinationBase != BaseType::NONE) {
        OnRun();
        SetDestinationBase(_tempDestinationBase);
    } else {
        OnIdle();
    }
    // OnFinishRunning reads this record, so it must be stored before the first leg ends.
    _runnerInfo = info;
}

void Runner::SetCurrentBase(BaseType base) {
    if (auto* a = field::OlderBaseAnchor(base)) _goCurrentBase = a;
    if (_goCurrentBase) transform().SetPosition(_goCurrentBase->transform().Position());
}

void Runner::SetDestinationBase(BaseType base) {
    if (base == BaseType::NONE) return;
    // A base without an anchor leaves the previous destination object in place.
    if (auto* a = field::OlderBaseAnchor(base)) _goDestinationBase = a;
    auto* tp = _tpDestination.get();
    if (!tp || !_goCurrentBase || !_goDestinationBase) return;
    tp->from = _goCurrentBase->transform().Position();
    tp->to = _goDestinationBase->transform().Position();
    field::Face(*this, tp->to);
    tp->ResetToBeginning();
    tp->SetEnabled(true);
    tp->PlayForward();
}

void Runner::OnFinishRunning() {
    // The second test stops a chain that misses its destination: from B3 to B1 the leg ends are 4,
    // then 5, and 5 ends it.
    if (_tempDestinationBase == _finalDestinationBase || static_cast<int>(_tempDestinationBase) > 4) {
        if (_runnerInfo && _runnerInfo->IsOut) {
            FieldMatch::OnRunnerOut(_finalDestinationBase);
            _finalDestinationBase = BaseType::NONE;
            gameObject()->SetActive(false);
        } else {
            OnIdle();
            // A runner that reached home leaves the field; on another destination it stays
            // visible.
            gameObject()->SetActive(!_runnerInfo || _runnerInfo->DestinationBase != BaseType::HOME);
        }
        return;
    }
    _tempCurrentBase = static_cast<BaseType>(static_cast<int>(_tempCurrentBase) + 1);
    _tempDestinationBase = static_cast<BaseType>(static_cast<int>(_tempDestinationBase) + 1);
    SetCurrentBase(_tempCurrentBase);
    SetDestinationBase(_tempDestinationBase);
}

void Runner::OnIdle() {
    auto* core = CoreResourceManager::Instance();
    if (auto* h = core ? core->Hitter() : nullptr) field::Face(*this, h->transform().Position());
    _state = STATE::IDLE;
    if (_animator) {
        _animator->SetFloat("Speed", 1);
        _animator->Play("Idle_Stance_1", -1, 0.4f);
    }
}

void Runner::OnRun() {
    _state = STATE::RUN;
    if (_animator) {
        _animator->SetFloat("Speed", 1);
        _animator->Play("Basic_Run_03", -1, 0.1f);
    }
}
