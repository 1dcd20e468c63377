#pragma once

#include "engine/gui/DragScrollView.h"

// Passes on only the sideways drags of an item that lies in a sideways and an up-and-down scroll
// view at once. While its own view is dragged, the up-and-down view of its partner on the same
// object is switched off, so one gesture never moves both.
class UIDragScrollViewHorizontal : public gui::DragScrollView {
public:
    void OnDrag(gui::Vector2 delta) override;
    void Update() override;
};
