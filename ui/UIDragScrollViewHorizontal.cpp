/*
 * Sends a drag on only when its sideways part is strictly the larger, and sets the partner view's
 * enabled state on each update.
 */
#include "ui/UIDragScrollViewHorizontal.h"

#include <cmath>

#include "engine/GameObject.h"
#include "ui/UIDragScrollViewVertical.h"

void UIDragScrollViewHorizontal::OnDrag(gui::Vector2 delta) {
    gui::ScrollView* sv = scrollView.get();
    if (sv && IsActiveAndEnabled() && std::fabs(delta.x) > std::fabs(delta.y)) sv->Drag(delta);
}

void UIDragScrollViewHorizontal::Update() {
    auto* partner = GetComponent<UIDragScrollViewVertical>();
    if (!partner || !partner->scrollView) return;
    gui::ScrollView* own = scrollView.get();
    // Also switches the view back on, once the own drag has ended.
    partner->scrollView->SetEnabled(!(own && own->IsDragging()));
}
