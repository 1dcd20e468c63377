#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "field/FieldAnimator.h"

// An older three-dimensional fielder: stands at rest facing the batter.
class Defender : public engine::Component {
public:
    explicit Defender(FieldAnimator* animator) : _animator(animator) {}
    void OnIdle();
    void LookAtHitter();
    void Start() override;

private:
    engine::Ref<FieldAnimator> _animator;
};
