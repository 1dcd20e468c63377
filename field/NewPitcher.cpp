/*
 * Plays the pitcher's animations and, in Start, sets the marker to show when the local side is
 * fielding in a live match.
 */
#include "field/NewPitcher.h"

#include "engine/GameObject.h"
#include "field/FieldMatch.h"

void NewPitcher::Awake() {
    _originalFps = field::RecordFps(_listSprAnim);
}

void NewPitcher::Start() {
    OnIdle();
    if (FieldMatch::HasManager() && _goMyTeam)
        _goMyTeam->SetActive(!FieldMatch::IsOffense() && FieldMatch::IsLive());
}

void NewPitcher::PlayAnim() {
    field::PlayAnim(_listSprAnim, static_cast<int>(_animType), &_originalFps, false);
}
