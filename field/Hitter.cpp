/*
 * Drives the batter's three animation states and closes a swing. OnIdle, OnBat and OnRun all go
 * through Animate, which records the state that the look-at callback installed in Awake reads.
 * OnFinishedBat takes its data from FieldMatch and passes the play's records to the runner actors.
 */
#include "field/Hitter.h"

#include "engine/GameObject.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"

using match::net::PitchingResultType;

void Hitter::Awake() {
    if (!_animator) return;
    _animator->onAnimatorIK = [this] {
        auto* core = CoreResourceManager::Instance();
        auto* p = core ? core->Pitcher() : nullptr;
        // The pitcher is looked up on every callback, so a missing or replaced one is handled; a
        // running batter is not turned towards him.
        if (_state == STATE::RUN || !p) return;
        _animator->SetLookAtWeight(1);
        _animator->SetLookAtPosition(p->transform().Position());
    };
}

void Hitter::Animate(STATE state, float speed, const char* clip, float from) {
    // Stored before the animator check, so State() stays correct without an animator.
    _state = state;
    if (!_animator) return;
    _animator->SetFloat("Speed", speed);
    _animator->Play(clip, -1, from);
}

void Hitter::SetActive(bool active) {
    gameObject()->SetActive(active);
    // Idle starts only after the object has been activated; hiding leaves the state as it was.
    if (active) OnIdle();
}
void Hitter::OnIdle() {
    Animate(STATE::IDLE, 1, "Idle1", 0.4f);
}
void Hitter::OnBat() {
    Animate(STATE::BAT, 3, "Bat", 0.1f);
}
void Hitter::OnRun() {
    Animate(STATE::RUN, 1, "Basic_Run_03", 0.1f);
}

void Hitter::RunRunners() {
    auto* core = CoreResourceManager::Instance();
    if (!core) return;
    const auto& records = FieldMatch::Runners();
    const auto& runners = core->ListRunner();
    for (size_t i = 0; i < records.size() && i < runners.size(); ++i)
        if (auto* r = runners[i].get()) r->OnRun(records[i]);
}

void Hitter::OnFinishedBat() {
    FieldMatch::ShowResultFinal();
    RunRunners();
    // Comes last: a staying batter returns to idle, any other is hidden.
    SetActive(IsHitterStay());
}

bool Hitter::IsHitterStay(PitchingResultType r) {
    using P = PitchingResultType;
    switch (r) {
        case P::NONE:
        case P::STRIKE:
        case P::BALL:
        case P::PICK_OFF:
        case P::PITCH_OUT:
        case P::STEAL_BASE:
        case P::FULL_COUNT:
        case P::TWO_STRIKE:
        case P::THREE_BALL:
            return true;
        // Any result not listed above sends the batter off, including values added later.
        default:
            return false;
    }
}
bool Hitter::IsHitterStay() const {
    return IsHitterStay(FieldMatch::PlayResult().PitchingResult);
}
