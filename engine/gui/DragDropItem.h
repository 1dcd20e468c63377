#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gui/EventReceiver.h"

namespace gui {

class BoxCollider;
class Root;

// An object the player can pick up and drop. It follows the touch that dragged it, lifted
// under the DragDropRoot when there is one, with its collider off so that what lies under the
// finger can be found; on release it lands on a DragDropContainer under the finger, or goes
// back under the parent it came from. Restrictions: a horizontal or vertical one starts only
// for drags mostly along that axis; press-and-hold starts once the touch has been held for
// pressAndHoldDelay seconds of real time, moved or not. Every step is virtual, in the order
// the package calls them, for subclasses that change a part of the behaviour.
class DragDropItem : public engine::Component, public EventReceiver {
public:
    enum class Restriction { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

    Restriction restriction = Restriction::None;
    // Drag a copy built by cloneBuilder (under the same parent), leaving this one in place.
    bool cloneOnDrag = false;
    std::function<engine::GameObject*(engine::GameObject* parent)> cloneBuilder;
    bool interactable = true;
    float pressAndHoldDelay = 1;

    // Items being dragged now.
    static std::vector<DragDropItem*> DraggedItems();
    bool IsPressed() const { return pressed_; }
    bool IsDragging() const { return dragging_; }

    // The package's steps, in the order it calls them.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPress(bool isPressed) override;
    void OnClick() override {}
    void Update() override;
    void OnDragStart() override;
    virtual DragDropItem* StartDragging();
    virtual void OnClone(engine::GameObject* original);
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    virtual void OnDragDropStart();
    virtual void OnDragDropMove(Vector2 delta);
    virtual void OnDragDropRelease(engine::GameObject* surface);
    virtual void DestroySelf();
    virtual void OnDragDropEnd(engine::GameObject* surface);

    // Ends a drag now, as a release over `surface` would.
    void StopDragging(engine::GameObject* surface);

protected:
    // The press bookkeeping alone: a press when not pressed remembers the touch, sets the drag
    // start time to now plus the hold delay and marks the item pressed; the release of that
    // touch unmarks it.
    void HandlePress(bool isPressed);
    bool IsCurrentTouch() const;
    // The shared list of items being dragged, for steps that replace the package's pick-up.
    static void AddToDragged(DragDropItem* item);
    static void RemoveFromDragged(DragDropItem* item);

    bool pressed_ = false;
    bool dragging_ = false;
    double dragStartTime_ = 0;  // real time
    int touchId_ = -100;
    bool hasTouch_ = false;
    engine::Ref<engine::GameObject> parent_;  // where the drag started
    engine::Ref<Root> root_;
    engine::Ref<BoxCollider> collider_;
};

}  // namespace gui
