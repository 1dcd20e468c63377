/*
 * Puts a fielder into his idle stance and turns him toward the current hitter, skipping either
 * step when its animator or hitter is absent.
 */
#include "field/Defender.h"

#include "field/CoreResourceManager.h"

void Defender::OnIdle() {
    if (!_animator) return;
    _animator->SetFloat("Speed", 1);
    _animator->Play("Idle_Stance_1", -1, 0.4f);
}

void Defender::LookAtHitter() {
    auto* core = CoreResourceManager::Instance();
    if (auto* h = core ? core->Hitter() : nullptr) field::Face(*this, h->transform().Position());
}

void Defender::Start() {
    OnIdle();
    LookAtHitter();
}
