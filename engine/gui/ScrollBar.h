#pragma once

#include "engine/gui/ProgressBar.h"

namespace gui {

// A progress bar whose foreground is a thumb of `BarSize()` of the background's length, placed
// along it by the value. Pressing or dragging on the bar's object moves the value.
class ScrollBar : public ProgressBar {
public:
    float BarSize() const { return barSize_; }
    void SetBarSize(float size);
    void ForceUpdate() override;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    float barSize_ = 1;
    bool pressed_ = false;
};

}  // namespace gui
