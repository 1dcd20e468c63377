/*
 * Declares an actor component that holds one of three states, its animator and its right-hand
 * object; the engine's Start call sends it into idle.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "field/FieldAnimator.h"

// The older three-dimensional pitcher, on a skeletal animator; its pitch and pick-off choose the
// ball's path.
class Pitcher : public engine::Component {
public:
    enum class State { IDLE = 0, PITCH = 1, PICK_OFF = 2 };

    Pitcher(FieldAnimator* animator, engine::GameObject* rightHand)
        : _animator(animator), _goRightHand(rightHand) {}
    // Can be null: an engine reference reads as empty once its object is destroyed, so test the
    // result.
    engine::GameObject* GoRightHand() const { return _goRightHand.get(); }
    void OnIdle();
    void OnPitch();
    void OnPickOff();
    void ThrowBall() {}
    State GetState() const { return _state; }

    void Awake() override;
    void Start() override { OnIdle(); }

private:
    void Animate(State state, float speed, const char* clip, float from);
    State _state = State::IDLE;
    engine::Ref<FieldAnimator> _animator;
    engine::Ref<engine::GameObject> _goRightHand;
};
