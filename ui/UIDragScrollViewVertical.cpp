/*
 * Sends on mainly vertical drags and locks the sideways view meanwhile. Update only switches that
 * view off; the drag-finished listener joined in Start switches it on again.
 */
#include "ui/UIDragScrollViewVertical.h"

#include <cmath>

#include "engine/GameObject.h"
#include "ui/UIDragScrollViewHorizontal.h"

void UIDragScrollViewVertical::Start() {
    DragScrollView::Start();
    // Joined whether or not anything else listens: otherwise nothing would switch the sideways
    // view back on after an up-and-down drag.
    if (gui::ScrollView* sv = scrollView.get()) {
        // Remembered separately so that OnDestroy leaves the view that was joined, even if
        // scrollView has been reassigned since.
        _joined = sv;
        _listenerId = sv->onDragFinished.Add([this] { OnDragFinished(); });
    }
}

void UIDragScrollViewVertical::OnDestroy() {
    if (gui::ScrollView* sv = _joined.get()) sv->onDragFinished.Remove(_listenerId);
    _joined.Reset();
}

void UIDragScrollViewVertical::OnDrag(gui::Vector2 delta) {
    gui::ScrollView* sv = scrollView.get();
    // Both forwarders compare strictly, so an exactly diagonal drag is passed on by neither.
    if (sv && IsActiveAndEnabled() && std::fabs(delta.x) < std::fabs(delta.y)) sv->Drag(delta);
}

void UIDragScrollViewVertical::Update() {
    auto* partner = GetComponent<UIDragScrollViewHorizontal>();
    if (!partner || !partner->scrollView) return;
    if (gui::ScrollView* own = scrollView.get(); own && own->IsDragging())
        partner->scrollView->SetEnabled(false);
}

void UIDragScrollViewVertical::OnDragFinished() {
    auto* partner = GetComponent<UIDragScrollViewHorizontal>();
    if (partner && partner->scrollView) partner->scrollView->SetEnabled(true);
}
