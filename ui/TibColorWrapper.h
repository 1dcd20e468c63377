#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace gui {
class Widget;
}

// Lets an animation drive the colour (or only the alpha) of the widget on its object: the widget
// takes `Color` every frame, and gets its own colour back whenever the wrapper is enabled or
// disabled.
class TibColorWrapper : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Sets both the driven and the restored colour, and the widget at once.
    void SetColor(engine::Color c);
    // The colour restored on enable and disable.
    void SetOldColor(engine::Color c) { _oldColor = c; }
    // The widget's colour, or `Color` without a widget.
    engine::Color GetColor() const;
    gui::Widget* GetWidget() const { return _widget.get(); }

    // Public so that an animation can drive it.
    engine::Color Color = engine::Color::White();
    bool IsOnlyAlpha = false;

private:
    void Restore();

    engine::Color _oldColor = engine::Color::White();
    engine::Ref<gui::Widget> _widget;
};
