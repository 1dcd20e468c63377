/*
 * Appends quads to the parallel vertex, texture coordinate and colour arrays, which must grow
 * together, four entries a quad.
 */
#include "engine/gui/Geometry.h"

#include "engine/gui/Quad.h"

namespace gui {

void Geometry::AddQuad(Vector4 v, Vector4 u, Color c) {
    const Color cs[4] = {c, c, c, c};
    AddQuad(v, u, cs);
}

void Geometry::AddQuad(Vector4 v, Vector4 u, const Color c[4]) {
    AppendQuad(verts, uvs, v, u);
    for (int i = 0; i < 4; ++i) cols.push_back(c[i]);
}

}  // namespace gui
