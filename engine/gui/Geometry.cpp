#include "engine/gui/Geometry.h"

namespace gui {

void Geometry::AddQuad(Vector4 v, Vector4 u, Color c) {
    const Color cs[4] = {c, c, c, c};
    AddQuad(v, u, cs);
}

void Geometry::AddQuad(Vector4 v, Vector4 u, const Color c[4]) {
    verts.push_back({v.x, v.y, 0});
    verts.push_back({v.x, v.w, 0});
    verts.push_back({v.z, v.w, 0});
    verts.push_back({v.z, v.y, 0});
    uvs.push_back({u.x, u.y});
    uvs.push_back({u.x, u.w});
    uvs.push_back({u.z, u.w});
    uvs.push_back({u.z, u.y});
    for (int i = 0; i < 4; ++i) cols.push_back(c[i]);
}

}  // namespace gui
