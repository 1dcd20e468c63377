/*
 * Builds one quad from the widget's size and pivot and gives its four vertices the same colour.
 */
#include "ui/TibRect.h"

#include "engine/gui/Quad.h"

using gui::Color;
using gui::Vector2;
using gui::Vector3;
using gui::Vector4;

void TibRect::AddVertsAndCols(std::vector<Vector3>& verts, std::vector<Vector2>& uvs,
                              std::vector<Color>& cols, Vector4 v, Vector4 u) const {
    gui::AppendQuad(verts, uvs, v, u);
    const Color c = DrawingColor();
    for (int i = 0; i < 4; ++i) cols.push_back(c);
}

void TibRect::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    const float w = static_cast<float>(Width()), h = static_cast<float>(Height());
    const Vector2 pivot = PivotOffset();
    // Puts the pivot at the local origin: width 100 and pivot.x 0.5 give x from -50 to 50.
    const float x0 = -pivot.x * w, y0 = -pivot.y * h;
    AddVertsAndCols(verts, uvs, cols, {x0, y0, w + x0, h + y0}, {0, 0, 1, 1});
}
