/*
 * Starts a group of tweens on a target object when a trigger fires and reports when they have all
 * stopped. The event handlers turn a trigger into Play(forward), which starts the matching tweens
 * and remembers them. Update then waits until none is enabled, disables the target if asked to and
 * runs onFinished.
 */
#include "engine/gui/PlayTween.h"

#include "engine/gui/Tweener.h"

namespace gui {

PlayTween* PlayTween::current = nullptr;

void PlayTween::Play(bool forward) {
    engine::GameObject* target = tweenTarget ? tweenTarget.get() : gameObject();
    if (!target) return;
    if (!target->ActiveInHierarchy()) {
        // Giving up here leaves an earlier run's tweens and waiting state as they were.
        if (ifDisabledOnPlay != EnableCondition::EnableThenPlay) return;
        target->SetActive(true);
    }
    std::vector<Tweener*> tweens =
        includeChildren ? target->GetComponentsInChildren<Tweener>(true) : target->GetComponents<Tweener>();
    // The direction's number serves as a sign, so Play(false) reverses whatever direction is set.
    int dir = forward ? static_cast<int>(playDirection) : -static_cast<int>(playDirection);
    active_.clear();
    for (Tweener* t : tweens) {
        if (t->tweenGroup != tweenGroup) continue;
        if (ifDisabledOnPlay != EnableCondition::IgnoreDisabledState && !t->gameObject()->ActiveInHierarchy())
            continue;
        // Read before the tween is started, since resetIfDisabled asks about its state before this
        // call.
        bool wasEnabled = t->Enabled();
        if (playDirection == Direction::Toggle) {
            t->Toggle();
        } else {
            if (resetOnPlay || (resetIfDisabled && !wasEnabled)) {
                // Rewind to the start of the direction it is about to play in.
                t->Play(dir > 0);
                t->ResetToBeginning();
            }
            t->Play(dir > 0);
        }
        active_.emplace_back(t);
    }
    // 0 means not known yet: after a toggle, Update asks the first tween for its direction.
    finishDirection_ = playDirection == Direction::Toggle ? 0 : dir;
    waiting_ = !active_.empty();
    if (!waiting_) onFinished.Execute();
}

void PlayTween::Update() {
    if (!waiting_) return;
    for (auto& r : active_)
        if (Tweener* t = r.get(); t && t->Enabled()) return;
    // Cleared before the callbacks, so a handler that calls Play again starts a new wait that
    // lasts.
    waiting_ = false;
    engine::GameObject* target = tweenTarget ? tweenTarget.get() : gameObject();
    if (target && disableWhenFinished != DisableCondition::DoNotDisable) {
        int wanted = static_cast<int>(disableWhenFinished);
        int last = finishDirection_;
        if (last == 0 && !active_.empty())
            if (Tweener* t = active_.front().get()) last = t->Direction();
        if (last == wanted) target->SetActive(false);
    }
    // Restored afterwards, so that a nested finish leaves the outer one's current intact.
    PlayTween* previous = current;
    current = this;
    onFinished.Execute();
    current = previous;
}

void PlayTween::OnEnable() {
    if (trigger == Trigger::OnActivate || trigger == Trigger::OnActivateTrue) Play(true);
    activated_ = true;
}

void PlayTween::OnDisable() {
    if (activated_ && (trigger == Trigger::OnActivate || trigger == Trigger::OnActivateFalse)) Play(false);
}

void PlayTween::OnHover(bool over) {
    // The plain trigger plays both ways, forward on entering and backward on leaving. OnHoverFalse
    // fires only on leaving and thus calls Play(false). OnPress and OnSelect follow the same
    // pattern.
    if (trigger == Trigger::OnHover || (trigger == Trigger::OnHoverTrue && over) ||
        (trigger == Trigger::OnHoverFalse && !over))
        Play(over);
}

void PlayTween::OnPress(bool pressed) {
    if (trigger == Trigger::OnPress || (trigger == Trigger::OnPressTrue && pressed) ||
        (trigger == Trigger::OnPressFalse && !pressed))
        Play(pressed);
}

void PlayTween::OnClick() {
    if (trigger == Trigger::OnClick) Play(true);
}

void PlayTween::OnDoubleClick() {
    if (trigger == Trigger::OnDoubleClick) Play(true);
}

void PlayTween::OnSelect(bool selected) {
    if (trigger == Trigger::OnSelect || (trigger == Trigger::OnSelectTrue && selected) ||
        (trigger == Trigger::OnSelectFalse && !selected))
        Play(selected);
}

}  // namespace gui
