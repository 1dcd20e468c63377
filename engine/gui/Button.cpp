#include "engine/gui/Button.h"

#include "engine/gui/BoxCollider.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenColor.h"
#include "engine/gui/Widget.h"

namespace gui {

Button* Button::current = nullptr;

engine::GameObject* Button::Target() const {
    return tweenTarget ? tweenTarget.get() : gameObject();
}

void Button::CaptureDefault() const {
    if (defaultSet_) return;
    defaultSet_ = true;
    if (engine::GameObject* t = Target())
        if (auto* w = t->GetComponent<Widget>()) default_ = w->GetColor();
    if (normalSprite.empty())
        if (engine::GameObject* t = Target())
            if (auto* s = t->GetComponent<Sprite>())
                const_cast<Button*>(this)->normalSprite = s->SpriteName();
}

Color Button::DefaultColor() const {
    CaptureDefault();
    return default_;
}

void Button::SetDefaultColor(Color c) {
    default_ = c;
    defaultSet_ = true;
}

bool Button::IsEnabled() const {
    if (!IsActiveAndEnabled()) return false;
    auto* box = GetComponent<BoxCollider>();
    return !box || box->Enabled();
}

void Button::SetIsEnabled(bool enabled) {
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(enabled);
    // Switched on or off by the game, not by a touch: the look changes with it, without a fade.
    SetState(enabled ? State::Normal : State::Disabled, true);
}

void Button::SetState(State state, bool immediate) {
    CaptureDefault();
    state_ = state;
    engine::GameObject* t = Target();
    if (!t) return;
    Color tint = Color::White();
    const std::string* sprite = &normalSprite;
    switch (state) {
        case State::Normal:
            break;
        case State::Hover:
            tint = hover, sprite = &hoverSprite;
            break;
        case State::Pressed:
            tint = pressed, sprite = &pressedSprite;
            break;
        case State::Disabled:
            tint = disabledColor, sprite = &disabledSprite;
            break;
    }
    // The state shades the widget's own colour: a dark or see-through touch catcher (a dim
    // layer, an invisible tap area) stays dark and see-through under the pointer.
    const Color c = default_ * tint;
    // A button set up while its popup is still hidden shows its state from its first frame.
    if (!t->ActiveInHierarchy()) immediate = true;
    if (t->GetComponent<Widget>()) {
        auto* tc = TweenColor::Begin(t, immediate ? 0.0f : duration, c);
        if (tc) tc->ignoreTimeScale = true;
    }
    if (auto* s = t->GetComponent<Sprite>()) {
        const std::string& name = sprite->empty() ? normalSprite : *sprite;
        if (!name.empty()) s->SetSpriteName(name);
    }
}

void Button::Start() {
    CaptureDefault();
    if (!IsEnabled()) SetState(State::Disabled, true);
}

void Button::OnDisable() {
    if (defaultSet_ && state_ != State::Disabled) {
        state_ = State::Normal;
        if (engine::GameObject* t = Target())
            if (auto* w = t->GetComponent<Widget>()) w->SetColor(default_);
    }
}

void Button::OnHover(bool over) {
    if (!IsEnabled()) return;
    SetState(over ? State::Hover : State::Normal, false);
}

void Button::OnPress(bool isPressed) {
    if (!IsEnabled()) return;
    if (isPressed) {
        SetState(State::Pressed, false);
        return;
    }
    // After a drag or a scroll the pointer rests on whatever the page brought under it: no hover.
    Touch* t = EventSystem::CurrentTouch();
    bool over = t && t->IsMouse() && EventSystem::CurrentTouchMayClick() &&
                EventSystem::HoveredObject() == gameObject();
    SetState(over ? State::Hover : State::Normal, false);
}

void Button::OnClick() {
    if (!IsEnabled()) return;
    Button* previous = current;
    current = this;
    onClick.Execute();
    current = previous;
}

void Button::OnDrag(Vector2) {
    // The touch became a drag or a scroll: it no longer clicks, so it no longer looks pressed.
    if (IsEnabled() && state_ == State::Pressed && !EventSystem::CurrentTouchMayClick())
        SetState(State::Normal, false);
}

void Button::OnDragOver(engine::GameObject*) {
    if (IsEnabled() && EventSystem::IsDragging(gameObject()) && EventSystem::CurrentTouchMayClick())
        SetState(State::Pressed, false);
}

void Button::OnDragOut(engine::GameObject*) {
    if (IsEnabled() && EventSystem::IsDragging(gameObject())) SetState(State::Normal, false);
}

}  // namespace gui
