/*
 * Runs the older batter's swing: OnBat hands the tree its state and sprite, shows the hitting
 * object and enables the tree. When the sequence ends, the batter returns to idle and the tree is
 * disabled; only then is the final result shown, the runners run and the batter kept or hidden.
 */
#include "field/BTHitter.h"

#include "field/FieldMatch.h"
#include "field/Hitter.h"
#include "ui/CustomizeUISprite.h"

void BTHitter::Awake() {
    TakeTree(_strAnimationName);
    BindVariable(_hitterState, "HitterState");
    BindVariable(_goAnimationSprite, "GoAnimationSprite");
}

engine::Routine BTHitter::IdleNextFrame() {
    co_await engine::NextFrame();
    OnIdle();
}

void BTHitter::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (active) OnIdle();
}

void BTHitter::OnIdle() {
    _hitterState.Set(static_cast<int>(State::IDLE));
    Show(_goIdle.get(), true);
    Show(_goHitting.get(), false);
}

void BTHitter::OnBat() {
    _hitterState.Set(static_cast<int>(State::BAT));
    _goAnimationSprite.Set(bt::ObjectRef(_goHitting.get()));
    Show(_goIdle.get(), false);
    Show(_goHitting.get(), true);
    if (_bt) _bt->EnableBehavior();
}

void BTHitter::OnSequenceFinished() {
    auto* idle = _goIdle ? _goIdle->GetComponent<CustomizeUISprite>() : nullptr;
    auto* hitting = _goHitting ? _goHitting->GetComponent<CustomizeUISprite>() : nullptr;
    // Puts the idle picture on the hitting sprite, so the next swing starts from it.
    if (idle && hitting) hitting->SetSpriteName(idle->SpriteName());
    OnIdle();
    if (_bt) _bt->DisableBehavior();
    OnFinishedBat();
}

void BTHitter::OnFinishedBat() {
    FieldMatch::ShowResultFinal();
    Hitter::RunRunners();
    // True also repeats OnIdle; false only hides the object.
    SetActive(IsHitterStay());
}

bool BTHitter::IsHitterStay() const {
    return Hitter::IsHitterStay(FieldMatch::PlayResult().PitchingResult);
}
