#pragma once

#include "engine/Component.h"
#include "engine/gui/GuiMath.h"

namespace gui {

// The box the event system hits: a centre and a size in the object's local space. Only enabled
// colliders on active objects are hit.
class BoxCollider : public engine::Component {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }

    // Where a ray into the screen at `screen` (world = screen pixels) meets the box's plane
    // inside the box; false when it misses.
    bool Raycast(Vector2 screen, Vector3& worldHit) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 center_{};
    Vector3 size_{100, 100, 0};
};

}  // namespace gui
