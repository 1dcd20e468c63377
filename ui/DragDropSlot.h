#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/gui/DragDropItem.h"

namespace gui {
class TweenPosition;
}

// A card the player presses, holds until the hold delay has passed, moves over a drop zone and
// lets go. The owner's delegate decides whether the drop is accepted; a refused card slides back
// to where it was picked up. In press-and-hold mode a quick swipe before the delay has passed
// gives the gesture up to the scroll view under the card instead.
class DragDropSlot : public gui::DragDropItem {
public:
    // Whether a drop on `surface` (the object under the finger at release, or null) is accepted.
    using DragDropDelegator = std::function<bool(engine::GameObject* surface)>;

    static constexpr int kDepthRaise = 100;
    static constexpr float kReturnDuration = 0.2f;

    // Either may be null: without a tween a refused card jumps back, without a delegate every drop
    // is refused.
    void SetInfo(gui::TweenPosition* tp, DragDropDelegator dragDropDelegator);
    // The parent the card had when its last drag started.
    engine::GameObject* PrevParent() const { return _prevParent.get(); }

    void IncreaseCardDepth();
    void RestoreCardDepth();
    // The card is back: collider on, depth restored.
    void OnTweenPositionFinished();

    void OnPress(bool isPressed) override;
    void Update() override;
    gui::DragDropItem* StartDragging() override;
    void OnDrag(gui::Vector2 delta) override;
    void OnDragDropStart() override;
    void OnDragDropRelease(engine::GameObject* surface) override;

    // Drag movement of one event (screen pixels) above which this press no longer picks up by
    // holding.
    float holdSpeedLimit = 10;
    std::function<void()> onStartDrag;
    std::function<void()> onPressed;
    std::function<void()> onDragEnd;

    bool IsDragged() const { return _isDragged; }

protected:
    engine::Ref<gui::TweenPosition> _tp;
    DragDropDelegator _delegator;
    engine::Ref<engine::GameObject> _prevParent;
    engine::Vector3 _prevPos{};
    bool _isDragged = false;
};
