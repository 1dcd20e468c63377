#pragma once

#include <vector>

#include "engine/Component.h"
#include "field/FieldAnim.h"

// One of the seven fielders. Its eighteen animations are the sprite animations of its own
// hierarchy, in order; its running animation is chosen by a direction code (2, 4, 6, 8, 9).
class NewFielder : public engine::Component {
public:
    enum class ANIM_TYPE {
        IDLE = 0,
        RUN_02 = 1,
        RUN_04 = 2,
        RUN_06 = 3,
        RUN_08 = 4,
        SLIDING = 5,
        THROW_08 = 6,
        THROW_09 = 7,
        FLY_CATCH = 8,
        GROUND_CATCH_08 = 9,
        GROUND_CATCH_09 = 10,
        MID_CATCH_01 = 11,
        MID_CATCH_04 = 12,
        GROUND_CATCH_02 = 13,
        GROUND_CATCH_06 = 14,
        RUN_09 = 15,
        THROW_06 = 16,
        MID_CATCH_07 = 17,
    };
    static constexpr const char* kAnimTypeNames[] = {
        "IDLE",         "RUN_02",          "RUN_04",          "RUN_06",
        "RUN_08",       "SLIDING",         "THROW_08",        "THROW_09",
        "FLY_CATCH",    "GROUND_CATCH_08", "GROUND_CATCH_09", "MID_CATCH_01",
        "MID_CATCH_04", "GROUND_CATCH_02", "GROUND_CATCH_06", "RUN_09",
        "THROW_06",     "MID_CATCH_07"};
    static constexpr int kAnimCount = 18;

    enum class FielderCategory { B1 = 0, B2 = 1, B3 = 2, SS = 3, LF = 4, CF = 5, RF = 6, NUM = 7 };
    static constexpr const char* kFielderCategoryNames[] = {"B1", "B2", "B3", "SS", "LF", "CF", "RF"};

    void OnIdle() { SetAnimation(ANIM_TYPE::IDLE); }
    void OnRun(int direction);
    void OnThrow() { SetAnimation(ANIM_TYPE::THROW_08); }
    void SetAnimation(ANIM_TYPE animType) {
        _animType = animType;
        PlayAnim();
    }
    // Catches the field's ball (its flags cleared, caught, hidden), with the animation unless skipped.
    void OnCatch(ANIM_TYPE animType, bool isSkipAnim);
    // Freezes the current animation on its frame until the next PlayAnim.
    void StopAnim();
    void PlayAnim();

    ANIM_TYPE AnimType() const { return _animType; }
    const field::AnimList& Animations() const { return _listSprAnim; }

    void Awake() override;
    void Start() override { OnIdle(); }

private:
    ANIM_TYPE _animType = ANIM_TYPE::IDLE;
    field::AnimList _listSprAnim;
    std::vector<int> _originalFps;
};
