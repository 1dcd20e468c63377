/*
 * Works out where scrolled content may sit relative to its clip window and moves it there from
 * drags, wheel pushes, scroll bars and leftover velocity. Measure() gives content and window edges
 * in one space, WindowMove() turns them into a correction per axis, and direct moves go through
 * MoveRelative(), while springs are left to SpringPanel. Press() opens a drag, Drag() moves the
 * content and adds up offsets, and LateUpdate() turns those into velocity and plays it out after
 * release. ignoreBars_ guards the two-way link between position and scroll bars.
 */
#include "engine/gui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/SpringPanel.h"
#include "engine/gui/WidgetTools.h"

namespace gui {

ScrollView* ScrollView::current = nullptr;

namespace {
std::vector<engine::Ref<ScrollView>>& Views() {
    static std::vector<engine::Ref<ScrollView>> views;
    return views;
}

struct Extent {
    Vector2 cmin, cmax, vmin, vmax;
    Vector2 ContentSize() const { return cmax - cmin; }
    Vector2 ViewSize() const { return vmax - vmin; }
};

// The clip region holds its centre in x and y and its size in z and w; a soft border counts as
// outside the window. Region {0, 0, 200, 100} with softness 10 on both axes gives a window from
// -90 to 90 across and -40 to 40 up.
Extent Measure(const ScrollView& sv, const Panel& p) {
    Bounds b = sv.GetBounds();
    Vector4 r = p.FinalClipRegion();
    Vector2 soft = p.GetClipping() == Clipping::SoftClip ? p.ClipSoftness() : Vector2{};
    Extent e;
    e.cmin = XY(b.Min());
    e.cmax = XY(b.Max());
    e.vmin = {r.x - r.z * 0.5f + soft.x, r.y - r.w * 0.5f + soft.y};
    e.vmax = {r.x + r.z * 0.5f - soft.x, r.y + r.w * 0.5f - soft.y};
    return e;
}

// How far the window must move along one axis: onto the content when it is larger, to the
// pivot's end when it is smaller (`amount` 0 aligns the low ends, 1 the high ends).
float WindowMove(float cmin, float cmax, float vmin, float vmax, float amount) {
    float hidden = (cmax - cmin) - (vmax - vmin);
    // Here hidden is negative. Content 0 to 60 in a window 0 to 100 gives -40: amount 0 moves
    // nothing, amount 1 moves the window to -40..60 so that the high ends meet.
    if (hidden <= 0) return (cmin + amount * hidden) - vmin;
    // Content larger than the window can leave a gap at one end only, so the order of these two
    // checks does not matter.
    if (vmin < cmin) return cmin - vmin;
    if (vmax > cmax) return cmax - vmax;
    return 0;
}
}  // namespace

void ScrollView::Awake() {
    if (!GetComponent<Panel>()) gameObject()->AddComponent<Panel>();
}

void ScrollView::OnEnable() {
    auto& v = Views();
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& r) { return !r; }), v.end());
    v.emplace_back(this);
}

void ScrollView::OnDisable() {
    auto& v = Views();
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return !r || r.get() == this; }), v.end());
}

void ScrollView::Start() {
    UpdateScrollbars(true);
}

std::vector<ScrollView*> ScrollView::List() {
    std::vector<ScrollView*> out;
    for (auto& r : Views())
        if (r && !r->IsDestroying()) out.push_back(r.get());
    return out;
}

Panel* ScrollView::GetPanel() const {
    return GetComponent<Panel>();
}

Bounds ScrollView::GetBounds() const {
    return WidgetTools::CalculateRelativeWidgetBounds(&transform(), &transform());
}

bool ScrollView::CanMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool ScrollView::CanMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

bool ScrollView::ShouldMove() const {
    Panel* p = GetPanel();
    if (!p) return false;
    Extent e = Measure(*this, *p);
    Vector2 c = e.ContentSize(), v = e.ViewSize();
    // The half unit of slack keeps rounding in the bounds from making fitting content scrollable.
    return (CanMoveHorizontally() && c.x > v.x + 0.5f) || (CanMoveVertically() && c.y > v.y + 0.5f);
}

void ScrollView::SetHorizontalScrollBar(ProgressBar* bar) {
    // The handler id belongs to the old bar, so it has to be removed there before hBar_ and
    // hBarHandler_ are replaced.
    if (ProgressBar* old = hBar_.get()) old->onChange.Remove(hBarHandler_);
    hBar_ = bar;
    hBarHandler_ = bar ? bar->onChange.Add([this] { OnScrollBarChange(); }) : 0;
    UpdateScrollbars(true);
}

void ScrollView::SetVerticalScrollBar(ProgressBar* bar) {
    if (ProgressBar* old = vBar_.get()) old->onChange.Remove(vBarHandler_);
    vBar_ = bar;
    vBarHandler_ = bar ? bar->onChange.Add([this] { OnScrollBarChange(); }) : 0;
    UpdateScrollbars(true);
}

void ScrollView::DisableSpring() {
    SpringPanel::Stop(gameObject());
}

void ScrollView::MoveRelative(Vector3 rel) {
    transform().SetLocalPosition(transform().LocalPosition() + rel);
    // Content moved by +30 needs a clip offset 30 lower, or the window would travel along with it.
    if (Panel* p = GetPanel()) p->SetClipOffset(p->ClipOffset() - XY(rel));
    UpdateScrollbars(false);
}

void ScrollView::MoveAbsolute(Vector3 abs) {
    engine::Transform* parent = transform().Parent();
    MoveRelative(parent ? parent->InverseTransformVector(abs) : abs);
}

bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    Panel* p = GetPanel();
    if (!p) return false;
    Extent e = Measure(*this, *p);
    Vector2 po = PivotOffsetOf(contentPivot);
    float dx = WindowMove(e.cmin.x, e.cmax.x, e.vmin.x, e.vmax.x, po.x);
    // Vertically the low end is the bottom: a top pivot aligns the high ends.
    float dy = WindowMove(e.cmin.y, e.cmax.y, e.vmin.y, e.vmax.y, po.y);
    if (!horizontal || !CanMoveHorizontally()) dx = 0;
    if (!vertical || !CanMoveVertically()) dy = 0;
    // WindowMove() says how the window should move, but it is the content that moves, hence the
    // signs. A window reaching 110 over content ending at 100 gives dx = -10, so the content
    // shifts by +10.
    Vector3 constraint{-dx, -dy, 0};
    // Corrections of up to 0.1 units count as already in place and leave the velocity alone.
    if (constraint.Magnitude() <= 0.1f) return false;
    velocity_ = {};
    scroll_ = 0;
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        SpringPanel::Begin(gameObject(), transform().LocalPosition() + constraint, springStrength);
    } else {
        // A spring still running would pull the content back to its old target, so it is stopped
        // before the direct move.
        DisableSpring();
        MoveRelative(constraint);
    }
    return true;
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    Panel* p = GetPanel();
    if (!p) return;
    DisableSpring();
    Extent e = Measure(*this, *p);
    Vector2 c = e.ContentSize(), v = e.ViewSize();
    float dx = 0, dy = 0;
    // Content 0 to 300 in a window 100 wide hides 200, so x = 0.5 puts the window's left edge at
    // 100. The vertical share counts down from the top edge instead.
    if (CanMoveHorizontally()) dx = (e.cmin.x + x * (c.x - v.x)) - e.vmin.x;
    if (CanMoveVertically()) dy = (e.cmax.y - y * (c.y - v.y)) - e.vmax.y;
    // MoveRelative() refreshes the bars, whose change callbacks would otherwise re-enter through
    // UpdatePosition(). The former value is restored rather than false, so an outer call keeps its
    // guard.
    bool keep = ignoreBars_;
    ignoreBars_ = true;
    MoveRelative({-dx, -dy, 0});
    ignoreBars_ = keep;
    if (updateScrollbars) UpdateScrollbars(false);
}

void ScrollView::ResetPosition() {
    Vector2 po = PivotOffsetOf(contentPivot);
    velocity_ = {};
    // Pivot offsets count from the bottom but drag amounts from the top, so y is flipped: a top
    // pivot becomes 0.
    SetDragAmount(po.x, 1.0f - po.y, false);
    UpdateScrollbars(true);
}

void ScrollView::UpdatePosition() {
    if (ignoreBars_) return;
    float x = hBar_ ? hBar_->Value() : 0, y = vBar_ ? vBar_->Value() : 0;
    Panel* p = GetPanel();
    if (!p) return;
    Extent e = Measure(*this, *p);
    Vector2 c = e.ContentSize(), v = e.ViewSize();
    // An axis without a bar keeps where it is.
    if (!hBar_ && c.x > v.x) x = (e.vmin.x - e.cmin.x) / (c.x - v.x);
    if (!vBar_ && c.y > v.y) y = (e.cmax.y - e.vmax.y) / (c.y - v.y);
    SetDragAmount(x, y, false);
}

void ScrollView::OnScrollBarChange() {
    if (!ignoreBars_) UpdatePosition();
}

void ScrollView::UpdateScrollbars(bool) {
    if (!hBar_ && !vBar_) return;
    Panel* p = GetPanel();
    if (!p) return;
    Extent e = Measure(*this, *p);
    Vector2 c = e.ContentSize(), v = e.ViewSize();
    // Setting a bar's value can fire its onChange, which leads back to OnScrollBarChange(); the
    // guard stops the bars from moving the content they are only reporting on.
    bool keep = ignoreBars_;
    ignoreBars_ = true;
    if (ProgressBar* bar = hBar_.get()) {
        float hidden = c.x - v.x;
        bar->SetValue(hidden > 0 ? (e.vmin.x - e.cmin.x) / hidden : 0);
        // The thumb shows the visible share: a window of 100 over content of 300 gives one third.
        // Empty content gives a full bar.
        if (auto* sb = dynamic_cast<ScrollBar*>(bar)) sb->SetBarSize(c.x > 0 ? std::min(1.0f, v.x / c.x) : 1);
    }
    if (ProgressBar* bar = vBar_.get()) {
        float hidden = c.y - v.y;
        bar->SetValue(hidden > 0 ? (e.cmax.y - e.vmax.y) / hidden : 0);
        if (auto* sb = dynamic_cast<ScrollBar*>(bar)) sb->SetBarSize(c.y > 0 ? std::min(1.0f, v.y / c.y) : 1);
    }
    ignoreBars_ = keep;
}

Vector3 ScrollView::ToLocalMovement(Vector2 screen) const {
    engine::Transform* parent = transform().Parent();
    Vector3 local =
        parent ? parent->InverseTransformVector({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    local.z = 0;
    switch (movement) {
        case Movement::Horizontal:
            local.y = 0;
            break;
        case Movement::Vertical:
            local.x = 0;
            break;
        case Movement::Custom:
            local.x *= customMovement.x;
            local.y *= customMovement.y;
            break;
        case Movement::Unrestricted:
            break;
    }
    return local;
}

void ScrollView::Press(bool pressed) {
    Panel* p = GetPanel();
    if (!p) return;
    if (pressed) {
        if (!IsActiveAndEnabled()) return;
        // A refused press leaves pressed_ false, so the drags and the release that follow are
        // ignored as well.
        if (disableDragIfFits && !ShouldMove()) return;
        pressed_ = true;
        dragStarted_ = false;
        velocity_ = {};
        scroll_ = 0;
        DisableSpring();
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    // A release always clears the press; a view switched off meanwhile does not move.
    if (IsActiveAndEnabled() && restrictWithinPanel && p->GetClipping() != Clipping::None)
        RestrictWithinBounds(dragEffect == DragEffect::None, CanMoveHorizontally(), CanMoveVertically());
    // onDragFinished pairs with onDragStarted, so a press released without any drag runs neither.
    // current is saved and restored so that a callback involving another view does not lose the
    // outer one.
    if (dragStarted_) {
        dragStarted_ = false;
        ScrollView* previous = current;
        current = this;
        onDragFinished.Execute();
        current = previous;
    }
}

void ScrollView::Drag() {
    if (Touch* t = EventSystem::CurrentTouch()) Drag(t->delta);
}

void ScrollView::Drag(Vector2 delta) {
    Panel* p = GetPanel();
    if (!pressed_ || !p || !IsActiveAndEnabled()) return;
    if (!dragStarted_) {
        dragStarted_ = true;
        ScrollView* previous = current;
        current = this;
        onDragStarted.Execute();
        current = previous;
    }
    Vector3 offset = ToLocalMovement(delta);
    bool clipped = restrictWithinPanel && p->GetClipping() != Clipping::None;
    if (iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring && clipped) {
        // The overshoot is measured before this move. Once the content is more than one unit out
        // of place, the whole offset is halved, including a drag back towards the edge.
        Extent e = Measure(*this, *p);
        Vector2 po = PivotOffsetOf(contentPivot);
        float dx = CanMoveHorizontally() ? WindowMove(e.cmin.x, e.cmax.x, e.vmin.x, e.vmax.x, po.x) : 0;
        float dy = CanMoveVertically() ? WindowMove(e.cmin.y, e.cmax.y, e.vmin.y, e.vmax.y, po.y) : 0;
        if (std::sqrt(dx * dx + dy * dy) > 1) offset = offset * 0.5f;
    }
    // Several drags may arrive in one frame; LateUpdate() uses their sum for the velocity and
    // clears it.
    frameOffset_ += offset;
    MoveRelative(offset);
    if (clipped && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true, CanMoveHorizontally(), CanMoveVertically());
}

void ScrollView::Scroll(float delta) {
    if (!IsActiveAndEnabled() || scrollWheelFactor == 0 || !ShouldMove()) return;
    DisableSpring();
    // Vertical wins when both directions are open. With the default factor 0.25, a delta of 1 adds
    // 0.25 * 4000 = 1000 units per second.
    Vector3 push = CanMoveVertically() ? Vector3{0, -delta, 0} : Vector3{delta, 0, 0};
    velocity_ += push * (scrollWheelFactor * 4000.0f);
}

void ScrollView::LateUpdate() {
    float dt = engine::Time::UnscaledDeltaTime();
    Panel* p = GetPanel();
    // Besides skipping idle frames, this protects the division by dt below.
    if (!p || dt <= 0) return;
    if (hBar_ || vBar_) {
        Extent e = Measure(*this, *p);
        Vector2 c = e.ContentSize(), v = e.ViewSize();
        auto alpha = [&](bool needed) {
            switch (showScrollBars) {
                case ShowCondition::Always:
                    return 1.0f;
                case ShowCondition::OnlyIfNeeded:
                    return needed ? 1.0f : 0.0f;
                case ShowCondition::WhenDragging:
                    return needed && IsDragging() ? 1.0f : 0.0f;
            }
            return 1.0f;
        };
        if (hBar_) hBar_->SetAlpha(alpha(c.x > v.x + 0.5f));
        if (vBar_) vBar_->SetAlpha(alpha(c.y > v.y + 0.5f));
    }
    if (pressed_) {
        // The release velocity follows the recent movement; holding still lets it die away.
        if (dragEffect != DragEffect::None) {
            // At momentumAmount 35 the factor is 1, so 10 units in 0.02 seconds count as 500 per
            // second. Blending by half takes the velocity from 0 to 250, then 375, and halves it
            // in each frame without movement.
            Vector3 frameVelocity = frameOffset_ / dt * (momentumAmount / 35.0f);
            velocity_ = Vector3::Lerp(velocity_, frameVelocity, 0.5f);
        }
        frameOffset_ = {};
        return;
    }
    frameOffset_ = {};
    if (dragEffect != DragEffect::None && velocity_.Magnitude() > 1.0f) {
        moving_ = true;
        // Travel is the exact integral of the decaying velocity, so two short frames cover the
        // same distance as one long frame. dampenStrength divides here and must not be zero.
        float decay = std::exp(-dampenStrength * dt);
        Vector3 travel = velocity_ * ((1.0f - decay) / dampenStrength);
        velocity_ = velocity_ * decay;
        MoveRelative(travel);
        // A correction clears velocity_, so momentum ends at the edge. With MomentumAndSpring a
        // spring takes over from there; with Momentum the content snaps into place.
        if (restrictWithinPanel && p->GetClipping() != Clipping::None)
            RestrictWithinBounds(dragEffect == DragEffect::Momentum, CanMoveHorizontally(),
                                 CanMoveVertically());
        ScrollView* previous = current;
        current = this;
        onMomentumMove.Execute();
        current = previous;
        return;
    }
    velocity_ = {};
    auto* spring = GetComponent<SpringPanel>();
    // moving_ is set only by momentum, and a spring that follows it delays the callback until it
    // has switched itself off.
    if (moving_ && !(spring && spring->Enabled())) {
        moving_ = false;
        ScrollView* previous = current;
        current = this;
        onStoppedMoving.Execute();
        current = previous;
    }
}

}  // namespace gui
