/*
 * Declares a catcher whose two sprite objects are shown one at a time and whose state is shared
 * with its behaviour tree.
 */
#pragma once

#include "engine/Routine.h"
#include "field/BTPlayer.h"

// The older sprite catcher: its catch runs its tree over the catching sprite.
class BTCatcher : public BTPlayer {
public:
    enum class State { IDLE = 0, CATCH = 1 };
    struct Sprites {
        engine::GameObject* idle = nullptr;
        engine::GameObject* catching = nullptr;
        std::string animationName;
    };
    explicit BTCatcher(const Sprites& s)
        : _goIdle(s.idle), _goCatching(s.catching), _strAnimationName(s.animationName) {}

    void SetActive(bool active);
    void OnIdle();
    void OnCatch();
    void OnSequenceFinished() override;
    void OnFinishedCatch();

    void Awake() override;
    // Idle is set one frame after Start, not in Start itself.
    void Start() override { StartRoutine(IdleNextFrame()); }

private:
    engine::Routine IdleNextFrame();
    engine::Ref<engine::GameObject> _goIdle, _goCatching;
    std::string _strAnimationName;
    // Holds a State as its number, so renumbering the enum changes what the tree reads.
    bt::SharedInt _catcherState;
    bt::SharedGameObject _goAnimationSprite;
};
