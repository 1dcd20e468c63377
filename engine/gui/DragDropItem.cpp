/*
 * Turns touch events into picking up, moving and dropping an object. OnPress records the touch,
 * then OnDragStart or, for press-and-hold, Update calls StartDragging, which drags this item or a
 * clone. OnDrag moves it, and StopDragging leads through OnDragDropRelease to OnDragDropEnd. The
 * steps depend on the remembered touch, so events from other touches are ignored, and all items
 * share one list of those being dragged.
 */
#include "engine/gui/DragDropItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/DragDropContainer.h"
#include "engine/gui/DragDropRoot.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Root.h"
#include "engine/gui/Table.h"
#include "engine/gui/WidgetTools.h"

namespace gui {

namespace {
std::vector<engine::Ref<DragDropItem>>& Dragged() {
    static std::vector<engine::Ref<DragDropItem>> list;
    return list;
}
// Sets a flag on the grid or table instead of laying it out here.
void RelayOut(engine::GameObject* g) {
    if (!g) return;
    if (auto* grid = g->GetComponent<Grid>()) grid->repositionNow = true;
    if (auto* table = g->GetComponent<Table>()) table->repositionNow = true;
}
}  // namespace

std::vector<DragDropItem*> DragDropItem::DraggedItems() {
    std::vector<DragDropItem*> out;
    // Entries can be empty or on their way to destruction, so they are filtered on reading.
    for (auto& r : Dragged())
        if (r && !r->IsDestroying()) out.push_back(r.get());
    return out;
}

void DragDropItem::AddToDragged(DragDropItem* item) {
    auto& list = Dragged();
    if (item && std::none_of(list.begin(), list.end(), [&](auto& r) { return r.get() == item; }))
        list.emplace_back(item);
}

void DragDropItem::RemoveFromDragged(DragDropItem* item) {
    auto& list = Dragged();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return !r || r.get() == item; }),
               list.end());
}

void DragDropItem::Awake() {
    collider_ = GetComponent<BoxCollider>();
}

void DragDropItem::OnEnable() {}

void DragDropItem::OnDisable() {
    // With no surface there is no container to find, so an ordinary item goes back to its old
    // parent.
    if (dragging_) StopDragging(nullptr);
}

void DragDropItem::Start() {
    if (!collider_) collider_ = GetComponent<BoxCollider>();
}

bool DragDropItem::IsCurrentTouch() const {
    return hasTouch_ && EventSystem::CurrentTouchID() == touchId_;
}

void DragDropItem::HandlePress(bool isPressed) {
    if (isPressed) {
        if (!pressed_) {
            touchId_ = EventSystem::CurrentTouchID();
            hasTouch_ = true;
            dragStartTime_ = engine::Time::RealtimeSinceStartup() + pressAndHoldDelay;
            pressed_ = true;
        }
    } else if (pressed_ && IsCurrentTouch()) {
        pressed_ = false;
        // During a drag the touch is kept, because OnDragEnd must still recognise it if the
        // release arrives first; OnDragDropEnd then drops it.
        if (!dragging_) hasTouch_ = false;
    }
}

void DragDropItem::OnPress(bool isPressed) {
    int id = EventSystem::CurrentTouchID();
    if (!interactable || id == kMouseRight || id == kMouseMiddle) return;
    HandlePress(isPressed);
}

void DragDropItem::Update() {
    // A press at 10 s with a delay of 1 starts the drag at the first update after 11 s.
    if (restriction == Restriction::PressAndHold && pressed_ && !dragging_ &&
        dragStartTime_ < engine::Time::RealtimeSinceStartup())
        StartDragging();
}

void DragDropItem::OnDragStart() {
    if (!interactable || !IsActiveAndEnabled() || !IsCurrentTouch()) return;
    if (restriction != Restriction::None) {
        Touch* t = EventSystem::CurrentTouch();
        Vector2 d = t ? t->totalDelta : Vector2{};
        // A delta of (3, 5) is refused as mostly vertical, while a tie such as (5, 5) passes both
        // axis tests.
        if (restriction == Restriction::Horizontal && std::fabs(d.x) < std::fabs(d.y)) return;
        if (restriction == Restriction::Vertical && std::fabs(d.x) > std::fabs(d.y)) return;
        if (restriction == Restriction::PressAndHold) return;
    }
    StartDragging();
}

// Returns the item really being dragged, which is the clone when one is made, or null if no drag
// began.
DragDropItem* DragDropItem::StartDragging() {
    if (!interactable || dragging_) return nullptr;
    if (cloneOnDrag && cloneBuilder) {
        // Ends the press on the original, or Update would build another clone for the same hold.
        pressed_ = false;
        engine::GameObject* clone = cloneBuilder(gameObject()->Parent());
        if (!clone) return nullptr;
        clone->transform().SetLocalPosition(transform().LocalPosition());
        clone->transform().SetLocalEulerAngles(transform().LocalEulerAngles());
        clone->transform().SetLocalScale(transform().LocalScale());
        auto* item = clone->GetComponent<DragDropItem>();
        if (!item) return nullptr;
        // Left set, this would make OnDragDropRelease destroy the clone instead of dropping it.
        item->cloneOnDrag = false;
        // The clone received no press of its own; without this touch, IsCurrentTouch would reject
        // its drag events.
        item->touchId_ = touchId_;
        item->hasTouch_ = hasTouch_;
        item->pressed_ = true;
        item->OnClone(gameObject());
        item->dragging_ = true;
        item->OnDragDropStart();
        EventSystem::BeginDrag(touchId_, clone);
        // The original lets go of the touch, so later events from it are ignored here.
        hasTouch_ = false;
        return item;
    }
    dragging_ = true;
    OnDragDropStart();
    EventSystem::BeginDrag(touchId_, gameObject());
    return this;
}

void DragDropItem::OnClone(engine::GameObject*) {}

void DragDropItem::OnDrag(Vector2 delta) {
    if (!interactable || !dragging_ || !IsActiveAndEnabled() || !IsCurrentTouch()) return;
    OnDragDropMove(delta);
}

void DragDropItem::OnDragEnd() {
    if (!interactable || !IsActiveAndEnabled() || !IsCurrentTouch()) return;
    StopDragging(EventSystem::HoveredObject());
}

void DragDropItem::StopDragging(engine::GameObject* surface) {
    if (!dragging_) return;
    // Cleared before the release step, so a nested call, such as from OnDisable, returns at once.
    dragging_ = false;
    OnDragDropRelease(surface);
}

void DragDropItem::OnDragDropStart() {
    auto& list = Dragged();
    if (std::none_of(list.begin(), list.end(), [&](auto& r) { return r.get() == this; }))
        list.emplace_back(this);
    // Saved before the move under the drag root, since the release needs it as the fallback
    // parent.
    parent_ = gameObject()->Parent();
    root_ = Root::Find(gameObject()->Parent());
    if (!collider_) collider_ = GetComponent<BoxCollider>();
    if (BoxCollider* c = collider_.get()) c->SetEnabled(false);
    if (auto* forwarder = GetComponent<DragScrollView>()) forwarder->SetEnabled(false);
    if (engine::Transform* root = DragDropRoot::Root()) {
        transform().SetParent(root, true);
        Vector3 p = transform().LocalPosition();
        transform().SetLocalPosition({p.x, p.y, 0});
    }
    // The old parent's layout is flagged so that it can close the gap.
    RelayOut(parent_.get());
    WidgetTools::MarkParentAsChanged(gameObject());
}

void DragDropItem::OnDragDropMove(Vector2 delta) {
    // World space is screen pixels: the item moves with the finger whatever the root's scale.
    transform().SetPosition(transform().Position() + Vector3{delta.x, delta.y, 0});
}

void DragDropItem::OnDragDropRelease(engine::GameObject* surface) {
    // An item that still has cloneOnDrag set is destroyed rather than dropped; clones had it
    // cleared in StartDragging.
    if (cloneOnDrag) {
        DestroySelf();
        OnDragDropEnd(surface);
        return;
    }
    if (BoxCollider* c = collider_.get()) c->SetEnabled(true);
    if (auto* forwarder = GetComponent<DragScrollView>()) forwarder->SetEnabled(true);
    DragDropContainer* container = nullptr;
    // Climbs from the surface, so the nearest container wins, even when a child of it was hit.
    for (engine::GameObject* g = surface; g && !container; g = g->Parent())
        container = g->GetComponent<DragDropContainer>();
    engine::GameObject* target = container ? container->Target() : parent_.get();
    // If neither a container nor the old parent exists, the item stays where it is.
    if (target) transform().SetParent(&target->transform(), true);
    RelayOut(target);
    WidgetTools::MarkParentAsChanged(gameObject());
    OnDragDropEnd(surface);
}

void DragDropItem::DestroySelf() {
    engine::Destroy(gameObject());
}

void DragDropItem::OnDragDropEnd(engine::GameObject*) {
    auto& list = Dragged();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return !r || r.get() == this; }),
               list.end());
    // Must follow the release step, which reads parent_.
    parent_.Reset();
    // If the finger is still down, the touch is kept so that its release can clear pressed_;
    // otherwise it is forgotten.
    hasTouch_ = pressed_ && hasTouch_;
}

}  // namespace gui
