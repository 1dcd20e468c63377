#pragma once

#include <vector>

#include "engine/Component.h"
#include "field/FieldAnim.h"
#include "match/net/NetEnums.h"

// The batter of the field: one sprite animation at a time, and the marker that shows the local
// player's batter in a live match.
class NewHitter : public engine::Component {
public:
    enum class ANIM_TYPE { IDLE = 0, HIT = 1, BUNT = 2, BEAN_BALL = 3 };

    NewHitter(field::AnimList anims, engine::GameObject* myTeam)
        : _listSprAnim(std::move(anims)), _goMyTeam(myTeam) {}

    void SetActive(bool active);
    void OnIdle() { Set(ANIM_TYPE::IDLE); }
    void OnHit() { Set(ANIM_TYPE::HIT); }
    void OnBunt() { Set(ANIM_TYPE::BUNT); }
    void OnBeanball() { Set(ANIM_TYPE::BEAN_BALL); }
    void PlayAnim();
    // Whether the at-bat goes on after the current play result, so the batter stays at the plate.
    bool IsHitterStay() const;
    static bool IsHitterStay(match::net::PitchingResultType result);

    ANIM_TYPE AnimType() const { return _animType; }
    const field::AnimList& Animations() const { return _listSprAnim; }
    engine::GameObject* MyTeamMarker() const { return _goMyTeam.get(); }

    void Awake() override;
    void Start() override;

private:
    void Set(ANIM_TYPE t) {
        _animType = t;
        PlayAnim();
    }
    ANIM_TYPE _animType = ANIM_TYPE::IDLE;
    field::AnimList _listSprAnim;
    std::vector<int> _originalFps;
    engine::Ref<engine::GameObject> _goMyTeam;
};
