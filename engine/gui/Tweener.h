#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/AnimationCurve.h"
#include "engine/gui/CallbackList.h"

namespace gui {

// Base of every tween: a factor that runs from 0 to 1 over `duration` seconds after `delay`,
// eased by `method` and then by `animationCurve` (when it has keys), handed to OnUpdate. A tween
// plays while it is enabled; it ticks in Update on scaled game time, or on real time when
// `ignoreTimeScale` is set. Its time starts when it is played (enabled, PlayForward, Begin or
// ResetToBeginning), whatever the order of updates in that frame.
class Tweener : public engine::Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    AnimationCurve animationCurve;  // empty: no curve
    bool steeperCurves = false;
    bool ignoreTimeScale = false;
    float duration = 1;
    float delay = 0;
    int tweenGroup = 0;
    // Runs when a Once tween reaches its end (either end when playing in reverse), after the
    // tween has disabled itself, so a handler may play it again.
    CallbackList onFinished;

    // The tween whose finish handlers are running.
    static Tweener* current;

    float TweenFactor() const { return factor_; }
    void SetTweenFactor(float f);
    // 1 playing forward, -1 in reverse.
    int Direction() const { return direction_; }
    float AmountPerDelta() const {
        return duration > 0 ? static_cast<float>(direction_) / duration : 1000.0f * direction_;
    }

    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Back to the start of the current direction (0 forward, 1 reverse), sampled there; the delay
    // applies again.
    void ResetToBeginning();
    // Applies factor `f` (0..1) through the easing to OnUpdate.
    void Sample(float f, bool isFinished);
    // Replaces every finish handler with this one / appends one.
    int SetOnFinished(CallbackList::Callback cb) { return onFinished.Set(std::move(cb)); }
    int AddOnFinished(CallbackList::Callback cb, bool oneShot = false) {
        return onFinished.Add(std::move(cb), oneShot);
    }
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The eased value of a factor (what OnUpdate receives).
    float Ease(float f) const;

    // The tween of type T on `go` (the first one of group 0), added when missing, restarted from
    // its beginning: duration set, no delay, Once, forward, enabled. Kind-specific Begin
    // functions also set from and to, and sample the end at once when duration <= 0.
    template <class T>
    static T* Begin(engine::GameObject* go, float duration, float delay = 0);

    void Update() override;

protected:
    // Receives the eased factor; isFinished on the last sample of a Once tween.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void OnEnable() override;

    void Prepare(float duration, float delay);
    double Now() const;

private:
    // Notes when it was played on both clocks.
    void MarkPlayed();

    bool started_ = false;
    double playGameTime_ = 0;
    double playUnscaledTime_ = 0;
    double startTime_ = 0;
    double lastTime_ = 0;
    float factor_ = 0;
    int direction_ = 1;
};

template <class T>
T* Tweener::Begin(engine::GameObject* go, float duration, float delay) {
    if (!go) return nullptr;
    T* comp = nullptr;
    for (T* t : go->GetComponents<T>())
        if (t->tweenGroup == 0) {
            comp = t;
            break;
        }
    if (!comp) comp = go->AddComponent<T>();
    comp->Prepare(duration, delay);
    return comp;
}

}  // namespace gui
