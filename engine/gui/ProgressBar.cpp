/*
 * Turns a value between 0 and 1 into what is seen: a fill amount or draw region on the foreground
 * widget and a position for the thumb. SetValue and SetValueSilently both snap first, store the
 * result in value_ and call ForceUpdate, which redraws from the stored state alone. SetValue also
 * tells listeners, but only after the redraw and only when the snapped value differs.
 */
#include "engine/gui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/BasicSprite.h"
#include "engine/gui/Widget.h"

namespace gui {

ProgressBar* ProgressBar::current = nullptr;

// With numberOfSteps 5 there are 4 intervals, so 0.6 becomes round(2.4) / 4 = 0.5.
float ProgressBar::Snap(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void ProgressBar::SetValueSilently(float v) {
    value_ = Snap(v);
    ForceUpdate();
}

void ProgressBar::SetValue(float v) {
    float snapped = Snap(v);
    // Compared after snapping, so a drag that stays within one step neither redraws nor runs
    // onChange.
    if (snapped == value_) return;
    value_ = snapped;
    ForceUpdate();
    // Saved and restored so that a callback which sets another bar leaves `current` right for the
    // callbacks still to run here.
    ProgressBar* previous = current;
    current = this;
    onChange.Execute();
    current = previous;
}

float ProgressBar::Alpha() const {
    if (Widget* w = foregroundWidget.get()) return w->Alpha();
    if (Widget* w = backgroundWidget.get()) return w->Alpha();
    return 1;
}

void ProgressBar::SetAlpha(float a) {
    if (Widget* w = foregroundWidget.get()) w->SetAlpha(a);
    if (Widget* w = backgroundWidget.get()) w->SetAlpha(a);
    if (engine::GameObject* t = thumb.get())
        if (auto* w = t->GetComponent<Widget>()) w->SetAlpha(a);
}

void ProgressBar::ForceUpdate() {
    Widget* fg = foregroundWidget.get();
    if (!fg) return;
    auto* sprite = dynamic_cast<BasicSprite*>(fg);
    if (sprite && sprite->GetType() == BasicSprite::Type::Filled) {
        // The invert flag is written only when the sprite fills along the bar's own axis;
        // otherwise the sprite keeps its setting.
        if (IsHorizontal() && sprite->GetFillDirection() == BasicSprite::FillDirection::Horizontal) {
            sprite->SetInvertFill(IsInverted());
        } else if (!IsHorizontal() && sprite->GetFillDirection() == BasicSprite::FillDirection::Vertical) {
            sprite->SetInvertFill(IsInverted());
        }
        sprite->SetFillAmount(value_);
    } else if (sprite) {
        switch (fillDirection) {
            case FillDirection::LeftToRight:
                sprite->SetDrawRegion({0, 0, value_, 1});
                break;
            case FillDirection::RightToLeft:
                // The filled part hugs the right edge: 0.3 shows the region from 0.7 to 1.
                sprite->SetDrawRegion({1 - value_, 0, 1, 1});
                break;
            case FillDirection::BottomToTop:
                sprite->SetDrawRegion({0, 0, 1, value_});
                break;
            case FillDirection::TopToBottom:
                sprite->SetDrawRegion({0, 1 - value_, 1, 1});
                break;
        }
    }
    if (engine::GameObject* t = thumb.get()) {
        // The thumb sits on the centre line between opposite corners 0 and 2, found in the
        // widget's local space so that its transform carries over to the thumb.
        auto c = fg->LocalCorners();
        float f = IsInverted() ? 1 - value_ : value_;
        Vector3 local = IsHorizontal() ? Vector3{c[0].x + (c[2].x - c[0].x) * f, (c[0].y + c[2].y) * 0.5f, 0}
                                       : Vector3{(c[0].x + c[2].x) * 0.5f, c[0].y + (c[2].y - c[0].y) * f, 0};
        Vector3 world = fg->transform().TransformPoint(local);
        t->transform().SetPosition(world);
    }
}

}  // namespace gui
