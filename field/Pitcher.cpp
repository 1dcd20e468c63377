/*
 * Turns the pitcher to the batter or to first base, plays the matching clip and resets the match
 * curve for a pitch or a pick-off. The current state also steers the look-at callback set up in
 * Awake.
 */
#include "field/Pitcher.h"

#include "engine/GameObject.h"
#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"

namespace {
engine::GameObject* LiveHitter() {
    auto* core = CoreResourceManager::Instance();
    auto* h = core ? core->Hitter() : nullptr;
    return h ? h->gameObject() : nullptr;
}
engine::GameObject* FirstBase() {
    auto* core = CoreResourceManager::Instance();
    auto* g = core ? core->Ground() : nullptr;
    return g ? g->GetBase(Ground::BasePosition::FIRST_BASE) : nullptr;
}
}  // namespace

void Pitcher::Awake() {
    if (!_animator) return;
    _animator->onAnimatorIK = [this] {
        // Chosen at each callback, so the gaze follows a change of state or of batter; with no
        // target the look-at is left untouched.
        auto* target = _state == State::PICK_OFF ? FirstBase() : LiveHitter();
        if (!target) return;
        _animator->SetLookAtWeight(1);
        _animator->SetLookAtPosition(target->transform().Position());
    };
}

void Pitcher::Animate(State state, float speed, const char* clip, float from) {
    _state = state;
    if (!_animator) return;
    _animator->SetFloat("Speed", speed);
    _animator->Play(clip, -1, from);
}

void Pitcher::OnIdle() {
    _state = State::IDLE;
    // With no batter present the pitcher keeps its heading.
    if (auto* h = LiveHitter()) field::Face(*this, h->transform().Position());
    Animate(State::IDLE, 1, "Idle", 0.4f);
}

void Pitcher::OnPitch() {
    _state = State::PITCH;
    if (auto* h = LiveHitter()) field::Face(*this, h->transform().Position());
    Animate(State::PITCH, 4.5f, "Pitcher", 0.1f);
    if (auto* c = FieldMatch::Curves()) c->ResetCurve(CurveManager::Curve_Type::PITCH_FAST);
}

void Pitcher::OnPickOff() {
    _state = State::PICK_OFF;
    if (auto* b = FirstBase()) field::Face(*this, b->transform().Position());
    // Pitch and pick-off share clip, speed and start point; they differ in the target faced and
    // the curve.
    Animate(State::PICK_OFF, 4.5f, "Pitcher", 0.1f);
    if (auto* c = FieldMatch::Curves()) c->ResetCurve(CurveManager::Curve_Type::PITCH_TO_B1);
}
