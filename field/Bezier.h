#pragma once

#include "engine/Math.h"

// Quadratic and cubic Bezier formulas over control points.
class Bezier {
public:
    // t clamped to 0..1.
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    // Not clamped: beyond 0..1 the tangent follows the formula.
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              float t);
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                    engine::Vector3 p3, float t);
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t);
};
