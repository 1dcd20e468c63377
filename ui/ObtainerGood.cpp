/*
 * Drives one token through two tweens on its own object, told apart by their group number. Init
 * collects the tweens and must come first, since the other methods walk that list. OnSpread plays
 * the scatter, whose end starts OnCollect, and the end of that flight calls Arrive and destroys
 * the object; Land cuts the same path short.
 */
#include "ui/ObtainerGood.h"

#include <cmath>
#include <utility>

#include "engine/Random.h"
#include "engine/gui/TweenPosition.h"

void ObtainerGood::Init(engine::GameObject* goStartPoint, engine::GameObject* goEndPoint,
                        float minSpreadRange, float maxSpreadRange, std::function<void()> callback) {
    _tweenPositions.clear();
    for (gui::TweenPosition* tp : gameObject()->GetComponents<gui::TweenPosition>()) {
        // Held still until OnSpread or OnCollect has set its ends and duration.
        tp->SetEnabled(false);
        _tweenPositions.emplace_back(tp);
    }
    _goStartPoint = goStartPoint;
    _goEndPoint = goEndPoint;
    _minSpreadRange = minSpreadRange;
    _maxSpreadRange = maxSpreadRange;
    _callback = std::move(callback);
    if (goStartPoint) transform().SetPosition(goStartPoint->transform().Position());
}

void ObtainerGood::OnSpread(float spreadTime, float pauseDelay, float collectSpeedFactor) {
    for (auto& ref : _tweenPositions) {
        gui::TweenPosition* tp = ref.get();
        if (!tp || tp->tweenGroup != kSpreadGroup) continue;
        float r = engine::Random::Range(_minSpreadRange, _maxSpreadRange);
        // A whole number taken as radians: the scatter only needs to look random.
        float a = static_cast<float>(engine::Random::Range(0, 360));
        tp->worldSpace = false;
        tp->from = transform().LocalPosition();
        // Polar offset in the parent's space: r = 50 with a = 0 moves the token 50 to the right,
        // and z stays as it was.
        tp->to = tp->from + engine::Vector3{r * std::cos(a), r * std::sin(a), 0};
        tp->duration = spreadTime;
        // The scatter's time is passed on as the base time of the flight.
        tp->SetOnFinished([this, spreadTime, pauseDelay, collectSpeedFactor] {
            OnCollect(spreadTime, pauseDelay, collectSpeedFactor);
        });
        tp->ResetToBeginning();
        tp->SetEnabled(true);
        tp->PlayForward();
    }
}

void ObtainerGood::OnCollect(float collectTime, float pauseDelay, float collectSpeedFactor) {
    for (auto& ref : _tweenPositions) {
        gui::TweenPosition* tp = ref.get();
        if (!tp || tp->tweenGroup != kCollectGroup) continue;
        tp->delay = pauseDelay;
        tp->worldSpace = true;
        tp->from = transform().Position();
        engine::GameObject* end = _goEndPoint.get();
        // Read as the flight begins, not in Init, so a target that has moved is still hit. With
        // the target gone the token stays in place for the flight's time and still arrives.
        tp->to = end ? end->transform().Position() : tp->from;
        // A larger factor makes a longer flight: 0.4 seconds with 1.5 takes 0.6.
        tp->duration = collectTime * collectSpeedFactor;
        tp->SetOnFinished([this] { Arrive(); });
        tp->AddOnFinished([this] { engine::Destroy(gameObject()); });
        tp->ResetToBeginning();
        tp->SetEnabled(true);
        tp->PlayForward();
    }
}

void ObtainerGood::Arrive() {
    // The member is emptied before the call, so a second arrival, even one caused by the callback
    // itself, finds nothing to run.
    if (auto callback = std::exchange(_callback, {})) callback();
}

void ObtainerGood::Land() {
    for (auto& ref : _tweenPositions)
        if (gui::TweenPosition* tp = ref.get()) tp->SetEnabled(false);
    Arrive();
    engine::Destroy(gameObject());
}
