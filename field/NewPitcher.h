/*
 * Each event method stores a type and plays it at once, with Start putting the pitcher in idle.
 */
#pragma once

#include <vector>

#include "engine/Component.h"
#include "field/FieldAnim.h"

// The pitcher of the field, with the marker of the local player's pitcher in a live match.
class NewPitcher : public engine::Component {
public:
    // Values are positions in _listSprAnim, so the caller's list has to follow this order.
    enum class ANIM_TYPE { IDLE = 0, PITCH = 1, PICK_OFF = 2 };

    NewPitcher(field::AnimList anims, engine::GameObject* myTeam)
        : _listSprAnim(std::move(anims)), _goMyTeam(myTeam) {}

    void OnIdle() { Set(ANIM_TYPE::IDLE); }
    void OnPitch() { Set(ANIM_TYPE::PITCH); }
    void OnPickOff() { Set(ANIM_TYPE::PICK_OFF); }
    void PlayAnim();

    ANIM_TYPE AnimType() const { return _animType; }
    const field::AnimList& Animations() const { return _listSprAnim; }
    // Null when the pitcher was built without a marker.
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
    engine::Ref<engine::GameObject> _goMyTeam;
    // Filled by Awake and handed to field::PlayAnim on each play.
    std::vector<int> _originalFps;
};
