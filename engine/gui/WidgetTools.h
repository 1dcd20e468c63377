#pragma once

#include "engine/GameObject.h"
#include "engine/gui/GuiMath.h"

namespace gui {

class BoxCollider;

// Helpers over widget subtrees.
class WidgetTools {
public:
    // Bounds of every active widget at or below `content`, in `relativeTo`'s space (a zero box at
    // the origin when there is none). With considerInactive, inactive ones count too.
    static Bounds CalculateRelativeWidgetBounds(const engine::Transform* relativeTo,
                                                const engine::Transform* content,
                                                bool considerInactive = false);
    static Bounds CalculateRelativeWidgetBounds(const engine::Transform* t) {
        return CalculateRelativeWidgetBounds(t, t);
    }
    // The same in world space.
    static Bounds CalculateAbsoluteWidgetBounds(const engine::Transform* content);
    // Adds `delta` to the depth of every widget at or below `go`, inactive ones included.
    static void ChangeWidgetDepth(engine::GameObject* go, int delta);
    // Makes every widget at or below `go` look for its panel again.
    static void MarkParentAsChanged(engine::GameObject* go);
    // A box collider on `go` covering the widgets at and below it.
    static BoxCollider* AddWidgetCollider(engine::GameObject* go);
    // One above the highest widget depth at or below `go`.
    static int CalculateNextDepth(engine::GameObject* go);
};

}  // namespace gui
