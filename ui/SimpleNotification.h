#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/gui/EventReceiver.h"
#include "engine/gui/GuiMath.h"

namespace gui {
class BoxCollider;
class TweenScale;
}  // namespace gui

// A tap bubble on a control: a tap on the control opens it (popping up with its scale tween), and
// the next release anywhere but on the bubble's own area closes it.
class SimpleNotification : public engine::Component, public gui::EventReceiver {
public:
    void Start() override;
    void Update() override;
    // The control's tap.
    void OnClick() override;
    // Whether a release at `position` (screen pixels) keeps the bubble open.
    bool IsEnteredCollider(gui::Vector2 position);

    engine::Ref<engine::GameObject> _goNoti;
    engine::Ref<gui::BoxCollider> _collider;

protected:
    engine::Ref<gui::TweenScale> _twNoti;
    bool _isCreated = false;
};
