/*
 * Plays a token in and out with a scale and an alpha tween, either of which may be absent. The end
 * callback hangs on the alpha tween alone.
 */
#include "match/boards/CostIcon.h"

#include "engine/GameObject.h"
#include "engine/gui/TweenAlpha.h"
#include "engine/gui/TweenScale.h"

void CostIcon::Awake() {
    if (auto* ts = _ts.get()) ts->SetEnabled(false);
    if (auto* ta = _ta.get()) ta->SetEnabled(false);
}

// The callbacks are cleared first, so that jumping to the end cannot report a finish; factor 1 is
// the end of the forward play.
void CostIcon::StopTween() {
    if (auto* ts = _ts.get()) {
        ts->SetOnFinished({});
        ts->SetEnabled(false);
        ts->SetTweenFactor(1);
        ts->Sample(1, false);
    }
    if (auto* ta = _ta.get()) {
        ta->SetOnFinished({});
        ta->SetEnabled(false);
        ta->SetTweenFactor(1);
        ta->Sample(1, false);
    }
}

void CostIcon::PlayTween(float delay, Callback callback) {
    gameObject()->SetActive(true);
    if (auto* ts = _ts.get()) {
        ts->delay = delay;
        ts->ResetToBeginning();
        ts->PlayForward();
    }
    if (auto* ta = _ta.get()) {
        ta->SetOnFinished(std::move(callback));
        ta->delay = delay;
        ta->ResetToBeginning();
        ta->PlayForward();
    } else if (callback) {
        // Without a fade there is no end to wait for, so the callback runs at once, whatever the
        // delay.
        callback();
    }
}

void CostIcon::PlayReverseTween(float delay, Callback callback) {
    gameObject()->SetActive(true);
    if (auto* ts = _ts.get()) {
        ts->delay = delay;
        ts->PlayReverse();
    }
    if (auto* ta = _ta.get()) {
        ta->SetOnFinished(std::move(callback));
        ta->delay = delay;
        ta->PlayReverse();
    } else if (callback) {
        callback();
    }
}
