/*
 * Keeps a collider listed with the current event system while it is enabled, and tests screen
 * points against its rectangle; without a current event system, listing and unlisting do nothing.
 */
#include "engine/gui/BoxCollider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/System.h"

namespace gui {

void BoxCollider::Awake() {
    detail::EnsureSystem();
}

void BoxCollider::OnEnable() {
    if (auto* es = EventSystem::Current()) es->AddCollider(this);
}

void BoxCollider::OnDisable() {
    if (auto* es = EventSystem::Current()) es->RemoveCollider(this);
}

bool BoxCollider::Raycast(Vector2 screen, Vector3& worldHit) const {
    Matrix4 world = transform().LocalToWorldMatrix();
    Matrix4 inv = world.Inverse();
    // The ray is taken into local space, so the object's rotation and scale need no separate
    // handling: a size of 100 centred on 0 reaches to local x = 50.
    Vector3 origin = inv.MultiplyPoint({screen.x, screen.y, 0});
    Vector3 dir = inv.MultiplyVector({0, 0, 1});
    Vector3 local;
    if (std::fabs(dir.z) < 1e-9f) {
        // Seen edge-on: only a box with depth can be hit, at its centre plane's line.
        return false;
    }
    float t = (center_.z - origin.z) / dir.z;
    local = origin + dir * t;
    const float eps = 1e-3f;
    if (std::fabs(local.x - center_.x) > size_.x * 0.5f + eps ||
        std::fabs(local.y - center_.y) > size_.y * 0.5f + eps)
        return false;
    worldHit = world.MultiplyPoint(local);
    return true;
}

}  // namespace gui
