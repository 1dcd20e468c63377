/*
 * Carries a card through press, hold, drag and drop, and brings a refused one back. In
 * press-and-hold mode OnPress readies the hold and Update starts the drag once dragStartTime_ has
 * passed. OnDragDropStart remembers the card's parent and position and moves it to the drag root;
 * OnDragDropRelease asks the delegate and puts the card back under its parent. _isDragged marks
 * the hold as spent, whether by a started drag or by a swipe.
 */
#include "ui/DragDropSlot.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/DragDropRoot.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Root.h"
#include "engine/gui/TweenPosition.h"
#include "engine/gui/WidgetTools.h"

void DragDropSlot::SetInfo(gui::TweenPosition* tp, DragDropDelegator dragDropDelegator) {
    _tp = tp;
    _delegator = std::move(dragDropDelegator);
}

void DragDropSlot::IncreaseCardDepth() {
    // The change is relative, for example 3 to 103 and back, so each raise needs exactly one
    // restore.
    gui::WidgetTools::ChangeWidgetDepth(gameObject(), kDepthRaise);
}

void DragDropSlot::RestoreCardDepth() {
    gui::WidgetTools::ChangeWidgetDepth(gameObject(), -kDepthRaise);
}

void DragDropSlot::OnTweenPositionFinished() {
    if (!collider_) collider_ = GetComponent<gui::BoxCollider>();
    if (gui::BoxCollider* c = collider_.get()) c->SetEnabled(true);
    RestoreCardDepth();
}

void DragDropSlot::OnPress(bool isPressed) {
    int id = gui::EventSystem::CurrentTouchID();
    if (!interactable || id == gui::kMouseRight || id == gui::kMouseMiddle) return;
    if (isPressed) {
        // Without this reset an earlier drag or swipe would keep Update from starting the next
        // hold. A further press while one is down leaves the flag alone.
        if (!pressed_ && restriction == Restriction::PressAndHold) _isDragged = false;
        if (onPressed) onPressed();
    }
    HandlePress(isPressed);
}

void DragDropSlot::Update() {
    if (restriction == Restriction::PressAndHold && pressed_ && !dragging_ &&
        dragStartTime_ < engine::Time::RealtimeSinceStartup() && !_isDragged)
        StartDragging();
}

gui::DragDropItem* DragDropSlot::StartDragging() {
    _isDragged = true;
    if (onStartDrag) onStartDrag();
    return DragDropItem::StartDragging();
}

void DragDropSlot::OnDrag(gui::Vector2 delta) {
    DragDropItem::OnDrag(delta);
    // The limit itself still counts as holding: (6, 8) has length 10 and passes, (8, 8) has about
    // 11.3 and gives up the hold.
    if (restriction == Restriction::PressAndHold && delta.Magnitude() > holdSpeedLimit && !_isDragged)
        _isDragged = true;
}

void DragDropSlot::OnDragDropStart() {
    // Picked up again while sliding back from a refused drop: that return ends here, so its
    // finish does not switch the collider on under the finger or lower the depth twice.
    if (gui::TweenPosition* tp = _tp.get(); tp && tp->Enabled()) {
        tp->SetEnabled(false);
        RestoreCardDepth();
    }
    AddToDragged(this);
    parent_ = gameObject()->Parent();
    root_ = gui::Root::Find(gameObject()->Parent());
    _prevParent = gameObject()->Parent();
    // Local to the old parent, so it has to be read before the card moves to the drag root.
    _prevPos = transform().LocalPosition();
    if (!collider_) collider_ = GetComponent<gui::BoxCollider>();
    if (gui::BoxCollider* c = collider_.get()) c->SetEnabled(false);
    IncreaseCardDepth();
    if (engine::Transform* root = gui::DragDropRoot::Root()) transform().SetParent(root, true);
    gui::WidgetTools::MarkParentAsChanged(gameObject());
}

void DragDropSlot::OnDragDropRelease(engine::GameObject* surface) {
    bool accepted = _delegator ? _delegator(surface) : false;
    // Back under the old parent first, as _prevPos and the tween's from and to are local to it.
    if (engine::GameObject* parent = parent_.get()) transform().SetParent(&parent->transform(), true);
    if (accepted) {
        OnTweenPositionFinished();
    } else if (gui::TweenPosition* tp = _tp.get()) {
        tp->worldSpace = false;
        tp->from = transform().LocalPosition();
        tp->to = _prevPos;
        tp->duration = kReturnDuration;
        tp->ResetToBeginning();
        tp->SetOnFinished([this] { OnTweenPositionFinished(); });
        tp->PlayForward();
    } else {
        transform().SetLocalPosition(_prevPos);
        OnTweenPositionFinished();
    }
    gui::WidgetTools::MarkParentAsChanged(gameObject());
    if (onDragEnd) onDragEnd();
    OnDragDropEnd(surface);
}
