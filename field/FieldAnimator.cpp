/*
 * Stores the animation state that actors set, runs their look-at callback late in the frame, and
 * turns objects toward a point.
 */
#include "field/FieldAnimator.h"

#include <cmath>

#include "engine/Transform.h"

void FieldAnimator::SetFloat(const std::string& name, float value) {
    if (name == "Speed") speed_ = value;
}
float FieldAnimator::GetFloat(const std::string& name) const {
    return name == "Speed" ? speed_ : 0;
}

void FieldAnimator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    state_ = state;
    normalizedTime_ = normalizedTime;
}

void FieldAnimator::LateUpdate() {
    if (onAnimatorIK) onAnimatorIK();
}

namespace field {
void Face(engine::Component& self, engine::Vector3 target) {
    engine::Vector3 d = target - self.transform().Position();
    // A target at the object's own spot gives no direction, so the current rotation stays.
    if (d.x == 0 && d.y == 0) return;
    // The factor converts radians to degrees: an offset of (0, 5) gives 90.
    self.transform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
}
}  // namespace field
