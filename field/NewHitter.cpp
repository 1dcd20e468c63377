/*
 * Plays the batter's animations with the rates recorded in Awake, sets the team marker once in
 * Start, and decides from a pitching result whether the batter stays.
 */
#include "field/NewHitter.h"

#include "engine/GameObject.h"
#include "field/FieldMatch.h"

using match::net::PitchingResultType;

void NewHitter::Awake() {
    _originalFps = field::RecordFps(_listSprAnim);
}

void NewHitter::Start() {
    OnIdle();
    // Without a manager the marker keeps the state it already has.
    if (FieldMatch::HasManager() && _goMyTeam)
        _goMyTeam->SetActive(FieldMatch::IsOffense() && FieldMatch::IsLive());
}

void NewHitter::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void NewHitter::PlayAnim() {
    field::PlayAnim(_listSprAnim, static_cast<int>(_animType), &_originalFps, false);
}

bool NewHitter::IsHitterStay(PitchingResultType r) {
    switch (r) {
        case PitchingResultType::NONE:
        case PitchingResultType::STRIKE:
        case PitchingResultType::BALL:
        case PitchingResultType::PICK_OFF:
        case PitchingResultType::PITCH_OUT:
        case PitchingResultType::STEAL_BASE:
        case PitchingResultType::FULL_COUNT:
        case PitchingResultType::TWO_STRIKE:
        case PitchingResultType::THREE_BALL:
        case PitchingResultType::WILD_PITCH:
        case PitchingResultType::PICK_OFF_FAIL:
        case PitchingResultType::PITCH_OUT_FAIL:
            return true;
        // A result not listed sends the batter off, so a new one that keeps the at-bat alive has
        // to be added above.
        default:
            return false;
    }
}

bool NewHitter::IsHitterStay() const {
    return IsHitterStay(FieldMatch::PlayResult().PitchingResult);
}
