#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

class Tweener;

// Plays the tweens of one group on a target (its own object by default, with its children
// when includeChildren) when an input event on this object matches `trigger`, or when Play is
// called. It can show an inactive target first, rewind the tweens, and hide the target when
// they end in a given direction; onFinished runs when all of them have ended.
class PlayTween : public engine::Component, public EventReceiver {
public:
    enum class Trigger {
        OnClick,
        OnHover,
        OnPress,
        OnHoverTrue,
        OnHoverFalse,
        OnPressTrue,
        OnPressFalse,
        OnActivate,
        OnActivateTrue,
        OnActivateFalse,
        OnDoubleClick,
        OnSelect,
        OnSelectTrue,
        OnSelectFalse,
        Manual
    };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };
    enum class EnableCondition { DoNothing, EnableThenPlay, IgnoreDisabledState };
    enum class DisableCondition { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };

    engine::Ref<engine::GameObject> tweenTarget;
    int tweenGroup = 0;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool resetIfDisabled = false;
    EnableCondition ifDisabledOnPlay = EnableCondition::DoNothing;
    DisableCondition disableWhenFinished = DisableCondition::DoNotDisable;
    bool includeChildren = false;
    CallbackList onFinished;
    static PlayTween* current;

    void Play(bool forward);

    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDoubleClick() override;
    void OnSelect(bool selected) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<engine::Ref<Tweener>> active_;
    bool waiting_ = false;
    int finishDirection_ = 0;
    bool activated_ = false;
};

}  // namespace gui
