/*
 * Declares a pitcher whose pitch and pick-off share one sprite and one tree, told apart only by
 * the State number written to the tree variable.
 */
#pragma once

#include "engine/Routine.h"
#include "field/BTPlayer.h"

// The older sprite pitcher: its pitch and pick-off run its tree over the pitching sprite.
class BTPitcher : public BTPlayer {
public:
    enum class State { IDLE = 0, PITCH = 1, PICK_OFF = 2 };
    struct Sprites {
        engine::GameObject* rightHand = nullptr;
        engine::GameObject* idle = nullptr;
        engine::GameObject* pitching = nullptr;
        std::string animationName;
    };
    explicit BTPitcher(const Sprites& s)
        : _goRightHand(s.rightHand),
          _goIdle(s.idle),
          _goPitching(s.pitching),
          _strAnimationName(s.animationName) {}

    // Null when Sprites named no right-hand object.
    engine::GameObject* GoRightHand() const { return _goRightHand.get(); }
    void OnIdle();
    void OnPitch() { Throw(State::PITCH); }
    void OnPickOff() { Throw(State::PICK_OFF); }
    void ThrowBall() {}
    void OnSequenceFinished() override;

    void Awake() override;
    // Idle is entered a frame after Start.
    void Start() override { StartRoutine(IdleNextFrame()); }

private:
    // Common start of both throws; state is PITCH or PICK_OFF, and is written before the tree is
    // enabled.
    void Throw(State state);
    engine::Routine IdleNextFrame();
    engine::Ref<engine::GameObject> _goRightHand, _goIdle, _goPitching;
    std::string _strAnimationName;
    bt::SharedInt _pitcherState;
    bt::SharedGameObject _goAnimationSprite;
};
