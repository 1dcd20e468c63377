/*
 * Keeps one current animation and plays it through field::PlayAnim whenever an event method sets
 * it, starting with idle.
 */
#pragma once

#include "engine/Component.h"
#include "field/FieldAnim.h"

// The catcher of the field; its animations run at their own rates.
class NewCatcher : public engine::Component {
public:
    // The values index the animation list, so the list must be built in this order.
    enum class ANIM_TYPE { IDLE = 0, CATCH = 1, THROW = 2, MISS = 3 };

    explicit NewCatcher(field::AnimList anims) : _listSprAnim(std::move(anims)) {}

    void OnIdle() { Set(ANIM_TYPE::IDLE); }
    void OnCatch() { Set(ANIM_TYPE::CATCH); }
    void OnThrow() { Set(ANIM_TYPE::THROW); }
    void OnMiss() { Set(ANIM_TYPE::MISS); }
    // No recorded rates are passed, unlike for the pitcher and hitter.
    void PlayAnim() { field::PlayAnim(_listSprAnim, static_cast<int>(_animType), nullptr, false); }

    ANIM_TYPE AnimType() const { return _animType; }
    const field::AnimList& Animations() const { return _listSprAnim; }

    void Start() override { OnIdle(); }

private:
    void Set(ANIM_TYPE t) {
        _animType = t;
        PlayAnim();
    }
    ANIM_TYPE _animType = ANIM_TYPE::IDLE;
    field::AnimList _listSprAnim;
};
