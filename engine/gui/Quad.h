#pragma once

#include <vector>

#include "engine/gui/GuiMath.h"

namespace gui {

// Appends one quad's vertices from a rectangle (x0, y0, x1, y1) and its texture corners
// (u0, v0, u1, v1): bottom-left, top-left, top-right, bottom-right. The caller adds the colours.
void AppendQuad(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, Vector4 v, Vector4 u);

}  // namespace gui
