/*
 * Runs the older pitcher's throws: Throw sets the state and sprite variables before enabling the
 * tree, and OnSequenceFinished returns to idle and disables it. Unlike the batter and the catcher,
 * it starts no end-of-play work.
 */
#include "field/BTPitcher.h"

#include "ui/CustomizeUISprite.h"

void BTPitcher::Awake() {
    TakeTree(_strAnimationName);
    BindVariable(_pitcherState, "PitcherState");
    BindVariable(_goAnimationSprite, "GoAnimationSprite");
}

engine::Routine BTPitcher::IdleNextFrame() {
    co_await engine::NextFrame();
    OnIdle();
}

void BTPitcher::OnIdle() {
    _pitcherState.Set(static_cast<int>(State::IDLE));
    Show(_goIdle.get(), true);
    Show(_goPitching.get(), false);
}

void BTPitcher::Throw(State state) {
    _pitcherState.Set(static_cast<int>(state));
    _goAnimationSprite.Set(bt::ObjectRef(_goPitching.get()));
    Show(_goIdle.get(), false);
    Show(_goPitching.get(), true);
    if (_bt) _bt->EnableBehavior();
}

void BTPitcher::OnSequenceFinished() {
    auto* idle = _goIdle ? _goIdle->GetComponent<CustomizeUISprite>() : nullptr;
    auto* pitching = _goPitching ? _goPitching->GetComponent<CustomizeUISprite>() : nullptr;
    // The pitching sprite gets the idle picture back before it is next shown.
    if (idle && pitching) pitching->SetSpriteName(idle->SpriteName());
    OnIdle();
    if (_bt) _bt->DisableBehavior();
}
