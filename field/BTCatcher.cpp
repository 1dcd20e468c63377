/*
 * Switches the catcher between an idle and a catching sprite and runs its tree during a catch.
 * OnCatch sets the tree's variables and enables it; OnSequenceFinished returns to idle, disables
 * the tree and then has the final result shown and the runners run.
 */
#include "field/BTCatcher.h"

#include "field/CoreResourceManager.h"
#include "field/FieldMatch.h"
#include "field/Hitter.h"
#include "ui/CustomizeUISprite.h"

void BTCatcher::Awake() {
    TakeTree(_strAnimationName);
    BindVariable(_catcherState, "CatcherState");
    BindVariable(_goAnimationSprite, "GoAnimationSprite");
}

engine::Routine BTCatcher::IdleNextFrame() {
    co_await engine::NextFrame();
    OnIdle();
}

void BTCatcher::SetActive(bool active) {
    gameObject()->SetActive(active);
    if (active) OnIdle();
}

void BTCatcher::OnIdle() {
    _catcherState.Set(static_cast<int>(State::IDLE));
    Show(_goIdle.get(), true);
    Show(_goCatching.get(), false);
}

void BTCatcher::OnCatch() {
    _catcherState.Set(static_cast<int>(State::CATCH));
    // Set before the tree is enabled, so its tasks start with the right sprite.
    _goAnimationSprite.Set(bt::ObjectRef(_goCatching.get()));
    Show(_goIdle.get(), false);
    Show(_goCatching.get(), true);
    if (_bt) _bt->EnableBehavior();
}

void BTCatcher::OnSequenceFinished() {
    auto* idle = _goIdle ? _goIdle->GetComponent<CustomizeUISprite>() : nullptr;
    auto* catching = _goCatching ? _goCatching->GetComponent<CustomizeUISprite>() : nullptr;
    // The catching sprite takes the idle picture, so the next catch does not open on this one's
    // final picture.
    if (idle && catching) catching->SetSpriteName(idle->SpriteName());
    OnIdle();
    if (_bt) _bt->DisableBehavior();
    OnFinishedCatch();
}

void BTCatcher::OnFinishedCatch() {
    FieldMatch::ShowResultFinal();
    Hitter::RunRunners();
    auto* core = CoreResourceManager::Instance();
    if (auto* h = core ? core->Hitter() : nullptr) h->SetActive(h->IsHitterStay());
}
