/*
 * Advances a factor between 0 and 1 by elapsed time and hands its eased value to the derived
 * tween. Playing notes the time on both clocks; the first Update turns that into a start time, and
 * later ones add the time since the last tick. The style then decides whether the factor wraps,
 * turns round or ends the tween.
 */
#include "engine/gui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace gui {

Tweener* Tweener::current = nullptr;

namespace {
// Four parabolas, each joining the next at 1, with low points at 0, 0.75, 0.9375 and 0.984375. At
// t = 1 the last gives 0.015625 + 0.984375 = 1.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

double Tweener::Now() const {
    return ignoreTimeScale ? engine::Time::UnscaledTime() : engine::Time::GameTime();
}

void Tweener::SetTweenFactor(float f) {
    factor_ = std::clamp(f, 0.0f, 1.0f);
}

void Tweener::MarkPlayed() {
    playGameTime_ = engine::Time::GameTime();
    playUnscaledTime_ = engine::Time::UnscaledTime();
}

void Tweener::OnEnable() {
    if (!started_)
        MarkPlayed();
    else
        lastTime_ = Now();
}

void Tweener::Prepare(float d, float dl) {
    duration = d;
    delay = dl;
    style = Style::Once;
    direction_ = 1;
    factor_ = 0;
    started_ = false;
    if (!Enabled()) SetEnabled(true);
    // Needed even after SetEnabled, since a tween that was already enabled gets no fresh play time
    // from it.
    MarkPlayed();
}

void Tweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    if (!Enabled()) {
        started_ = false;
        SetEnabled(true);
        MarkPlayed();
    }
    // Ticks at once instead of waiting for the next frame. A tween already running keeps its
    // factor and just changes direction.
    if (IsActiveAndEnabled()) Update();
}

void Tweener::Toggle() {
    // Running: turn round. Stopped: away from the end it rests at.
    if (Enabled() || (factor_ > 0 && factor_ < 1))
        Play(direction_ < 0);
    else
        Play(factor_ <= 0);
}

void Tweener::ResetToBeginning() {
    started_ = false;
    MarkPlayed();
    factor_ = direction_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

float Tweener::Ease(float f) const {
    float v = std::clamp(f, 0.0f, 1.0f);
    constexpr float pi = engine::kPi;
    switch (method) {
        case Method::Linear:
            break;
        case Method::EaseIn:
            v = steeperCurves ? v * v * v : 1.0f - std::sin(0.5f * pi * (1.0f - v));
            break;
        case Method::EaseOut:
            v = steeperCurves ? 1.0f - (1.0f - v) * (1.0f - v) * (1.0f - v) : std::sin(0.5f * pi * v);
            break;
        case Method::EaseInOut:
            v = steeperCurves ? v * v * (3.0f - 2.0f * v) : v - std::sin(2.0f * pi * v) / (2.0f * pi);
            break;
        case Method::BounceIn:
            v = 1.0f - BounceOut(1.0f - v);
            break;
        case Method::BounceOut:
            v = BounceOut(v);
            break;
    }
    // The curve receives the eased value, not the raw factor, and its result may lie outside 0 to
    // 1.
    return animationCurve.Empty() ? v : animationCurve.Evaluate(v);
}

void Tweener::Sample(float f, bool isFinished) {
    OnUpdate(Ease(f), isFinished);
}

void Tweener::Update() {
    double now = Now();
    if (!started_) {
        // On the clock the tween runs on now: a caller may switch it after playing it.
        const double played = ignoreTimeScale ? playUnscaledTime_ : playGameTime_;
        started_ = true;
        startTime_ = played + delay;
        lastTime_ = played;
    }
    if (now < startTime_) return;
    // Only time after the delay counts: played at 10 with delay 0.5, a first tick at 10.6 advances
    // by 0.1 seconds.
    double from = std::max(lastTime_, startTime_);
    float dt = static_cast<float>(now - from);
    lastTime_ = now;
    if (duration > 0)
        factor_ += dt / duration * static_cast<float>(direction_);
    else
        factor_ = direction_ > 0 ? 2.0f : -1.0f;

    if (style == Style::Loop) {
        // Keeps the fraction: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot back from the end: 1.25 becomes 0.75, now running in reverse.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            direction_ = -direction_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            direction_ = -direction_;
        }
    }
    bool atEnd = direction_ > 0 ? factor_ >= 1 : factor_ <= 0;
    if (style == Style::Once && (duration <= 0 || atEnd)) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Sample(factor_, true);
        SetEnabled(false);
        // Restored after the handlers, because one of them may finish another tween and nest this
        // block.
        Tweener* previous = current;
        current = this;
        onFinished.Execute();
        current = previous;
        return;
    }
    Sample(factor_, false);
}

}  // namespace gui
