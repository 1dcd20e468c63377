#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/gui/GuiMath.h"

namespace gui {

class Widget;
class Panel;

// Keeps its object at a side of a container: a widget's rectangle, a panel's clip region, or
// the screen (its safe area with useSafeArea), moved by a share of the container's size and by
// a fixed offset in UI units. With runOnlyOnce it places itself at its next update and then
// switches itself off.
class Anchor : public engine::Component {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    engine::Ref<Widget> widgetContainer;
    engine::Ref<Panel> panelContainer;
    bool useSafeArea = false;
    Side side = Side::Center;
    Vector2 relativeOffset{};
    Vector2 pixelOffset{};
    bool runOnlyOnce = true;

    // Places the object now.
    void Apply();
    static std::vector<Anchor*> List();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace gui
