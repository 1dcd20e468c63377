#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class TweenAlpha;
class TweenScale;
}  // namespace gui

// One cost token of a cost display: it grows and fades in, or shrinks and fades out.
class CostIcon : public engine::Component {
public:
    using Callback = std::function<void()>;

    void Awake() override;
    // Shown; both tweens restart after `delay` and play forward; `callback` when the fade ends.
    void PlayTween(float delay, Callback callback);
    // Shown; both tweens play backwards from where they are after `delay`; the object stays active.
    void PlayReverseTween(float delay, Callback callback);
    // Ends a running tween where the icon rests when shown, without its callback.
    void StopTween();

    engine::Ref<gui::TweenScale> _ts;
    engine::Ref<gui::TweenAlpha> _ta;
};
