/*
 * Places a thumb by giving the foreground sprite a draw region, and turns drags back into a value.
 * Both directions work on the free length, the part of the bar that the thumb does not cover.
 */
#include "engine/gui/ScrollBar.h"

#include <algorithm>

#include "engine/gui/BasicSprite.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Widget.h"

namespace gui {

void ScrollBar::SetBarSize(float size) {
    size = std::clamp(size, 0.0f, 1.0f);
    if (size == barSize_) return;
    barSize_ = size;
    ForceUpdate();
}

void ScrollBar::ForceUpdate() {
    auto* fg = dynamic_cast<BasicSprite*>(foregroundWidget.get());
    if (!fg) return;
    // The thumb slides only over the free share: value 0.5 with size 0.2 covers 0.4 to 0.6, and
    // value 1 ends exactly at 1.
    float start = value_ * (1 - barSize_), end = start + barSize_;
    switch (fillDirection) {
        case FillDirection::LeftToRight:
            fg->SetDrawRegion({start, 0, end, 1});
            break;
        case FillDirection::RightToLeft:
            fg->SetDrawRegion({1 - end, 0, 1 - start, 1});
            break;
        case FillDirection::BottomToTop:
            fg->SetDrawRegion({0, start, 1, end});
            break;
        case FillDirection::TopToBottom:
            fg->SetDrawRegion({0, 1 - end, 1, 1 - start});
            break;
    }
}

void ScrollBar::OnPress(bool pressed) {
    pressed_ = pressed;
}

void ScrollBar::OnDrag(Vector2 delta) {
    Widget* bg = backgroundWidget.get() ? backgroundWidget.get() : foregroundWidget.get();
    if (!pressed_ || !bg) return;
    // Screen movement into the bar's own space, then into a share of the free length.
    Vector3 local = bg->transform().InverseTransformVector({delta.x, delta.y, 0});
    // A bar 200 units long with size 0.25 leaves 150 free, so dragging 15 units changes the value
    // by 0.1. A thumb that fills the bar leaves nothing to divide by.
    float length = static_cast<float>(IsHorizontal() ? bg->Width() : bg->Height()) * (1 - barSize_);
    if (length <= 0) return;
    float d = (IsHorizontal() ? local.x : local.y) / length;
    if (fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom) d = -d;
    SetValue(value_ + d);
}

}  // namespace gui
