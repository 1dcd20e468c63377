#pragma once

#include "data/GameConstant.h"
#include "engine/Math.h"

namespace field {

// The field's speed factor, kept in float throughout: the frame-rate and timing edges depend on it.
inline float SpeedFactor() {
    return GameConstant::btSpeedFactor;
}

// A template frame rate at the field's speed, truncated (30 -> 34, 20 -> 23).
inline int ScaledFps(int fps) {
    return static_cast<int>(SpeedFactor() * static_cast<float>(fps));
}

inline engine::Vector3 Normalized(engine::Vector3 v) {
    float m = v.Magnitude();
    return m > 1e-5f ? v / m : engine::Vector3{};
}

inline float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace field
