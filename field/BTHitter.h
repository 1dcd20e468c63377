/*
 * Declares a batter with an idle and a hitting object, shown one at a time, and the shared
 * variables through which its tree learns the state and the sprite to animate.
 */
#pragma once

#include "engine/Routine.h"
#include "field/BTPlayer.h"
#include "match/net/NetEnums.h"

// The older sprite batter: its swing runs its tree over the hitting sprite.
class BTHitter : public BTPlayer {
public:
    enum class State { IDLE = 0, BAT = 1 };
    struct Sprites {
        engine::GameObject* idle = nullptr;
        engine::GameObject* hitting = nullptr;
        std::string animationName;
    };
    explicit BTHitter(const Sprites& s)
        : _goIdle(s.idle), _goHitting(s.hitting), _strAnimationName(s.animationName) {}

    void SetActive(bool active);
    void OnIdle();
    void OnBat();
    void OnSequenceFinished() override;
    void OnFinishedBat();
    // Reads the match's play result at the time of the call, so the answer can change with each
    // play.
    bool IsHitterStay() const;

    void Awake() override;
    void Start() override { StartRoutine(IdleNextFrame()); }

private:
    engine::Routine IdleNextFrame();
    engine::Ref<engine::GameObject> _goIdle, _goHitting;
    std::string _strAnimationName;
    bt::SharedInt _hitterState;
    bt::SharedGameObject _goAnimationSprite;
};
