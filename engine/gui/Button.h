#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

// A clickable control: runs onClick when clicked while enabled, and shows its state by tinting
// a target widget (its own object's by default): the state's colour multiplies the widget's own
// colour; it optionally swaps the target sprite.
// Disabling it (SetIsEnabled(false)) also switches its collider off, so it takes no touches.
class Button : public engine::Component, public EventReceiver {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    engine::Ref<engine::GameObject> tweenTarget;
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;  // seconds of real time for a colour change
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    CallbackList onClick;
    static Button* current;

    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);
    State GetState() const { return state_; }
    void SetState(State state, bool immediate);
    // The colour of the normal state (taken from the target widget when first needed).
    Color DefaultColor() const;
    void SetDefaultColor(Color c);

    void OnHover(bool over) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;
    void OnDrag(Vector2 delta) override;
    void OnDragOver(engine::GameObject*) override;
    void OnDragOut(engine::GameObject*) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::GameObject* Target() const;
    void CaptureDefault() const;

    State state_ = State::Normal;
    mutable Color default_ = Color::White();
    mutable bool defaultSet_ = false;
};

}  // namespace gui
