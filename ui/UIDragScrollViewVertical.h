#pragma once

#include "engine/gui/DragScrollView.h"

// Passes on only the up-and-down drags of an item that lies in a sideways and an up-and-down
// scroll view at once. While its own view is dragged, the sideways view of its partner on the
// same object is switched off; it comes back when this drag finishes.
class UIDragScrollViewVertical : public gui::DragScrollView {
public:
    void OnDrag(gui::Vector2 delta) override;
    void Update() override;
    void OnDragFinished();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The view whose drag-finished notification this forwarder joined, and its entry there.
    engine::Ref<gui::ScrollView> _joined;
    int _listenerId = 0;
};
