#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "field/FieldAnimator.h"
#include "match/net/NetEnums.h"

// The older three-dimensional batter, on a skeletal animator; it looks at the pitcher while it
// is not running.
class Hitter : public engine::Component {
public:
    enum class STATE { IDLE = 0, BAT = 1, RUN = 2 };

    explicit Hitter(FieldAnimator* animator) : _animator(animator) {}
    void SetActive(bool active);
    void OnIdle();
    void OnBat();
    void OnRun();
    // The end of the swing: the result caption, the runners off, the batter stays or goes.
    void OnFinishedBat();
    bool IsHitterStay() const;
    // This generation's table: a wild pitch or a failed pick-off or pitch-out ends the at-bat.
    static bool IsHitterStay(match::net::PitchingResultType result);
    // Runner actor i of the field holder takes record i of the play, for as many as there are.
    static void RunRunners();
    STATE State() const { return _state; }

    void Awake() override;
    void Start() override { OnIdle(); }

private:
    void Animate(STATE state, float speed, const char* clip, float from);
    STATE _state = STATE::IDLE;
    engine::Ref<FieldAnimator> _animator;
};
