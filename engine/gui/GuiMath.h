#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Math.h"

namespace gui {

using engine::Color;
using engine::Matrix4;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Four floats: drawing rectangles (x0, y0, x1, y1), borders and paddings (left, bottom, right,
// top), clip regions (centre x, centre y, width, height) and material vectors.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
};

// An axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    void Encapsulate(Vector3 p) {
        Vector3 mn = Min(), mx = Max();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        *this = FromMinMax(mn, mx);
    }
    bool Contains(Vector3 p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool operator==(const Bounds&) const = default;
};

inline int RoundToInt(float v) {
    return static_cast<int>(std::lround(v));
}
inline float Lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}
// Exponential approach factor for springs: the share of the remaining distance covered in `dt`.
inline float SpringFactor(float strength, float dt) {
    return 1.0f - std::exp(-strength * std::clamp(dt, 0.0f, 1.0f));
}

}  // namespace gui
