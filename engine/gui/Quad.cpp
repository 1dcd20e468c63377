/*
 * Pushes four vertices at z = 0 and four texture corners in matching order, so equally long
 * vectors stay index-aligned.
 */
#include "engine/gui/Quad.h"

namespace gui {

void AppendQuad(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, Vector4 v, Vector4 u) {
    verts.push_back({v.x, v.y, 0});
    verts.push_back({v.x, v.w, 0});
    verts.push_back({v.z, v.w, 0});
    verts.push_back({v.z, v.y, 0});
    uvs.push_back({u.x, u.y});
    uvs.push_back({u.x, u.w});
    uvs.push_back({u.z, u.w});
    uvs.push_back({u.z, u.y});
}

}  // namespace gui
