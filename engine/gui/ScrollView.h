#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/gui/CallbackList.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GuiMath.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Widget.h"

namespace gui {

class Panel;
class ProgressBar;

// Scrolls the widgets under a clipping panel (on the same object) by dragging: the object moves
// and the panel's clip offset moves back by as much, so the window stays and the content slides.
// A released drag carries on with momentum; with restrictWithinPanel the content is kept
// covering the window (springing back with MomentumAndSpring), and content smaller than the
// window is aligned by contentPivot. Presses and drags come from drag forwarders on the
// content (DragScrollView), or on the view's own object.
class ScrollView : public engine::Component, public EventReceiver {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    enum class ShowCondition { Always, OnlyIfNeeded, WhenDragging };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool iOSDragEmulation = true;  // dragging beyond the edge moves at half speed
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35;
    float dampenStrength = 9;
    float springStrength = 13;
    Vector2 customMovement{1, 0};
    Pivot contentPivot = Pivot::TopLeft;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;

    CallbackList onDragStarted;
    CallbackList onDragFinished;
    CallbackList onMomentumMove;
    CallbackList onStoppedMoving;
    static ScrollView* current;

    void SetHorizontalScrollBar(ProgressBar* bar);
    void SetVerticalScrollBar(ProgressBar* bar);
    ProgressBar* HorizontalScrollBar() const { return hBar_.get(); }
    ProgressBar* VerticalScrollBar() const { return vBar_.get(); }

    Panel* GetPanel() const;
    bool IsDragging() const { return pressed_ && dragStarted_; }
    Vector3 CurrentMomentum() const { return velocity_; }
    void SetCurrentMomentum(Vector3 v) { velocity_ = v; }
    // Content bounds in the panel's space.
    Bounds GetBounds() const;
    void InvalidateBounds() {}
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    // True when the content does not fit the window along a direction the view moves in.
    bool ShouldMove() const;

    // Moves the content so that it covers the window (or, when smaller, sits at contentPivot);
    // springs there unless `instant` or the drag effect has no spring. True when it had to move.
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    void DisableSpring();
    // Puts the scroll bars where the content is.
    void UpdateScrollbars(bool recalculateBounds = true);
    // Scrolls to a share of the hidden content: 0 shows the left (top) end, 1 the right
    // (bottom) end.
    void SetDragAmount(float x, float y, bool updateScrollbars = true);
    // Back to the start: the content aligned by contentPivot.
    void ResetPosition();
    // Applies the scroll bars' values.
    void UpdatePosition();
    // Moves the content by `relative` (in the view's parent space) keeping the window in place.
    void MoveRelative(Vector3 relative);
    // The same from a screen-space movement.
    void MoveAbsolute(Vector3 absolute);

    void Press(bool pressed);
    // Drags by the current touch's movement, or by `delta` screen pixels.
    void Drag();
    void Drag(Vector2 delta);
    void Scroll(float delta);

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }
    void OnScroll(float delta) override { Scroll(delta); }

    static std::vector<ScrollView*> List();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 ToLocalMovement(Vector2 screen) const;
    void OnScrollBarChange();

    bool pressed_ = false;
    bool dragStarted_ = false;
    bool moving_ = false;
    bool ignoreBars_ = false;
    Vector3 velocity_{};  // units per second
    Vector3 frameOffset_{};
    float scroll_ = 0;
    engine::Ref<ProgressBar> hBar_, vBar_;
    int hBarHandler_ = 0, vBarHandler_ = 0;
};

}  // namespace gui
