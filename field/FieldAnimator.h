#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// The skeletal animator the older three-dimensional actors talk to, reduced to what they use:
// a float parameter "Speed", the state played on every layer from a normalised start, and a
// look-at pass each frame (after the updates) in which an actor may aim its head.
class FieldAnimator : public engine::Component {
public:
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Plays `state` on `layer` (-1: every layer) from `normalizedTime`.
    void Play(const std::string& state, int layer, float normalizedTime);
    const std::string& State() const { return state_; }
    float NormalizedTime() const { return normalizedTime_; }

    // Set from the look-at pass.
    void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
    void SetLookAtPosition(engine::Vector3 p) { lookAtPosition_ = p; }
    float LookAtWeight() const { return lookAtWeight_; }
    engine::Vector3 LookAtPosition() const { return lookAtPosition_; }
    std::function<void()> onAnimatorIK;

    void LateUpdate() override;

private:
    float speed_ = 1;
    std::string state_;
    float normalizedTime_ = 0;
    float lookAtWeight_ = 0;
    engine::Vector3 lookAtPosition_{};
};

namespace field {
// Turns an object about the vertical axis to face a point of the field.
void Face(engine::Component& self, engine::Vector3 target);
}  // namespace field
