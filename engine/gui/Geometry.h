#pragma once

#include <vector>

#include "engine/gui/GuiMath.h"

namespace gui {

// What a widget's fill step writes: quads of four vertices (bottom-left, top-left, top-right,
// bottom-right) in the widget's local space, with a texture coordinate and a colour each.
struct Geometry {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;

    void Clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
    }
    bool Empty() const { return verts.empty(); }
    size_t QuadCount() const { return verts.size() / 4; }
    // Appends one quad from a rectangle (x0, y0, x1, y1) and texture corners (u0, v0, u1, v1).
    void AddQuad(Vector4 v, Vector4 u, Color c);
    void AddQuad(Vector4 v, Vector4 u, const Color c[4]);
};

}  // namespace gui
