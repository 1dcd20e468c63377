/*
 * Forwards pointer events to a scroll view, which it finds by walking up the parents from its own
 * object. Start decides whether that search is automatic; enabling and reparenting repeat it only
 * after Start has run.
 */
#include "engine/gui/DragScrollView.h"

#include "engine/GameObject.h"

namespace gui {

void DragScrollView::FindScrollView() {
    if (scrollView && !autoFind_) return;
    ScrollView* found = nullptr;
    // The walk begins at the object itself, so a scroll view there wins over one on a parent.
    for (engine::GameObject* g = gameObject(); g && !found; g = g->Parent())
        found = g->GetComponent<ScrollView>();
    if (!scrollView || autoFind_) {
        autoFind_ = true;
        // An automatic search that finds nothing stores null, so the view above the former parent
        // is dropped.
        scrollView = found;
    }
}

void DragScrollView::Start() {
    started_ = true;
    if (!scrollView) autoFind_ = true;
    FindScrollView();
}

void DragScrollView::OnEnable() {
    if (started_ && (autoFind_ || !scrollView)) FindScrollView();
}

void DragScrollView::OnTransformParentChanged() {
    if (started_ && autoFind_) FindScrollView();
}

void DragScrollView::OnPress(bool pressed) {
    // A release still reaches the view after this forwarder was switched off during the press.
    if (ScrollView* sv = scrollView.get(); sv && (IsActiveAndEnabled() || !pressed)) sv->Press(pressed);
}

void DragScrollView::OnDrag(Vector2 delta) {
    if (ScrollView* sv = scrollView.get(); sv && IsActiveAndEnabled()) sv->Drag(delta);
}

void DragScrollView::OnScroll(float delta) {
    if (ScrollView* sv = scrollView.get(); sv && IsActiveAndEnabled()) sv->Scroll(delta);
}

}  // namespace gui
