/*
 * Sorts vertex markers into groups of four and appends each group as a quad to the widget's
 * geometry. OnFill fills the slots of draw_v and Emit reads them, adding one position, colour and
 * texture coordinate per slot so that the three arrays grow in step.
 */
#include "ui/TibPolygon.h"

#include "engine/GameObject.h"
#include "ui/TibVertex.h"

using gui::Color;
using gui::Vector2;
using gui::Vector3;

void TibPolygon::Emit(std::vector<Vector3>& verts, std::vector<Vector2>& uvs,
                      std::vector<Color>& cols) const {
    for (TibVertex* v : draw_v) {
        if (v) {
            const Vector3 p = v->transform().LocalPosition();
            verts.push_back({p.x, p.y, 0});
            cols.push_back(v->NowColor());
        } else {
            // A vertex that is gone draws at the origin in the widget's colour.
            verts.push_back({0, 0, 0});
            cols.push_back(GetColor());
        }
        uvs.push_back({0, 0});
    }
}

void TibPolygon::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    if (mListVerts.size() < 3) return;
    if (draw_v.size() < 4) draw_v.assign(4, nullptr);
    std::size_t filled = 0;
    for (const auto& ref : mListVerts) {
        draw_v[filled++] = ref.get();
        if (filled == 4) {
            Emit(verts, uvs, cols);
            filled = 0;
        }
    }
    if (filled > 0) {
        // The last vertex fills the spare slots: seven vertices leave three over, so slot 3
        // repeats slot 2 and the quad becomes a triangle.
        for (std::size_t i = filled; i < 4; ++i) draw_v[i] = draw_v[filled - 1];
        Emit(verts, uvs, cols);
    }
}

bool TibPolygon::GetClipCorners(std::array<Vector3, 4>& worldCorners) const {
    if (mListVerts.size() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        TibVertex* v = mListVerts[static_cast<std::size_t>(i)].get();
        // One missing corner voids the shape; the corners before it are already written, so the
        // result must be checked.
        if (!v) return false;
        worldCorners[static_cast<std::size_t>(i)] = v->transform().Position();
    }
    return true;
}
