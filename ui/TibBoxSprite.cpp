/*
 * Builds the geometry of a box frame. OnFill looks up all eight pieces first, then derives one
 * horizontal and one vertical scale from the top row and the left column, computes the shared seam
 * positions, and passes each piece to AddVertsAndCols. That adds the quad and its four colours, so
 * positions, texture corners and colours stay in step across the three lists.
 */
#include "ui/TibBoxSprite.h"

#include <array>

#include "engine/Log.h"
#include "engine/gui/Quad.h"

using gui::Color;
using gui::SpriteData;
using gui::Vector2;
using gui::Vector3;
using gui::Vector4;

// The colour is multiplied by the gradient colour, so the sprite's own tint still shows. x plays
// no part, as the gradient runs only from bottom to top.
void TibBoxSprite::AddVertexColours(std::vector<Color>& cols, Color color, int /*x*/, int y) const {
    if (y == 0 || y == 1)
        cols.push_back(color * gradientBottom_);
    else if (y == 2 || y == 3)
        cols.push_back(color * gradientTop_);
}

void TibBoxSprite::AddVertsAndCols(std::vector<Vector3>& verts, std::vector<Vector2>& uvs,
                                   std::vector<Color>& cols, Vector4 v, Vector4 u) const {
    gui::AppendQuad(verts, uvs, v, u);
    const Color c = DrawingColor();
    if (!applyGradient_) {
        for (int i = 0; i < 4; ++i) cols.push_back(c);
        return;
    }
    // The rows run 1, 2, 2, 1 to match the corner order of the quad: bottom-left, top-left,
    // top-right, bottom-right. Another order would tilt the gradient.
    AddVertexColours(cols, c, 1, 1);
    AddVertexColours(cols, c, 1, 2);
    AddVertexColours(cols, c, 2, 2);
    AddVertexColours(cols, c, 2, 1);
}

void TibBoxSprite::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    if (!atlas_ || MainTexture().empty()) return;
    const std::array<const std::string*, 8> names = {&spriteName_,   &mSpriteName_t, &mSpriteName_tr,
                                                     &mSpriteName_l, &mSpriteName_r, &mSpriteName_bl,
                                                     &mSpriteName_b, &mSpriteName_br};
    std::array<const SpriteData*, 8> p{};
    // All pieces are resolved before the first quad is added, so a missing one never leaves half a
    // frame in the lists.
    for (std::size_t i = 0; i < names.size(); ++i) {
        p[i] = atlas_->GetSprite(*names[i]);
        if (!p[i]) {
            // One flag serves all eight names: after the first warning, a different missing piece
            // is not reported either.
            if (!warned_)
                engine::Log::Warning("TibBoxSprite '" + Name() + "': no sprite '" + *names[i] +
                                     "' in atlas '" + atlas_->Name() + "'; the frame is not drawn");
            warned_ = true;
            return;
        }
    }
    const SpriteData &tl = *p[0], &t = *p[1], &tr = *p[2], &l = *p[3], &r = *p[4], &bl = *p[5], &b = *p[6],
                     &br = *p[7];
    // The 4 is the pixels cut along a row: one from each corner and two from the edge between
    // them. With widths 10, 12 and 10 the sum is 28, so a widget 280 wide gets a scale of 10.
    const float wSum = static_cast<float>(tl.width + t.width + tr.width - 4);
    const float hSum = static_cast<float>(tl.height + l.height + bl.height - 4);
    // Very small pieces can bring a sum to zero or below, which would break the divisions that
    // follow.
    if (wSum <= 0 || hSum <= 0) return;
    const float sx = static_cast<float>(Width()) / wSum;
    const float sy = static_cast<float>(Height()) / hSum;

    // Each piece drops the one-pixel row or column that faces the inside of the box.
    auto uv = [this](const SpriteData& s, int dx, int dy, int dw, int dh) {
        // Works on a copy, so the atlas's own sprite data keeps its full size.
        SpriteData cut = s;
        cut.x += dx;
        cut.y += dy;
        cut.width += dw;
        cut.height += dh;
        return OuterUV(cut, atlas_->Width(), atlas_->Height());
    };
    auto f = [](int n) { return static_cast<float>(n); };
    const Vector2 pivot = PivotOffset();
    // The pivot is a fraction of the size and y grows upwards: with pivot 0.5 and width 200 the
    // left side is at -100.
    const float L = -pivot.x * f(Width());
    const float T = f(Height()) - pivot.y * f(Height());

    // The seams use the same cut sizes as the texture corners. With widths 10, 12, 10 and scale
    // 10, X1, X2 and X3 lie 90, 190 and 280 from the left, so the row fills the width exactly. The
    // right column and bottom row reuse these scales, so they meet their neighbours only when
    // their cut sizes add up to the same totals.
    const float X1 = L + sx * f(tl.width - 1);
    const float Y1 = T - sy * f(tl.height - 1);
    const float X2 = X1 + sx * f(t.width - 2);
    const float X3 = X2 + sx * f(tr.width - 1);
    const float Y3 = T - sy * f(tr.height - 1);
    const float Y2 = Y1 - sy * f(l.height - 2);
    const float X4 = L + sx * f(bl.width - 1);
    const float B = Y2 - sy * f(bl.height - 1);

    AddVertsAndCols(verts, uvs, cols, {L, Y1, X1, T}, uv(tl, 0, 0, -1, -1));
    AddVertsAndCols(verts, uvs, cols, {X1, T - sy * f(t.height), X2, T}, uv(t, 1, 0, -2, 0));
    AddVertsAndCols(verts, uvs, cols, {X2, Y3, X3, T}, uv(tr, 1, 0, -1, -1));
    AddVertsAndCols(verts, uvs, cols, {L, Y2, L + sx * f(l.width), Y1}, uv(l, 0, 1, 0, -2));
    AddVertsAndCols(verts, uvs, cols, {X3 - sx * f(r.width), Y3 - sy * f(r.height - 2), X3, Y3},
                    uv(r, 0, 1, 0, -2));
    AddVertsAndCols(verts, uvs, cols, {L, B, X4, Y2}, uv(bl, 0, 1, -1, -1));
    AddVertsAndCols(verts, uvs, cols, {X4, B, X4 + sx * f(b.width - 2), B + sy * f(b.height)},
                    uv(b, 1, 0, -2, 0));
    AddVertsAndCols(verts, uvs, cols, {X3 - sx * f(br.width - 1), B, X3, B + sy * f(br.height - 1)},
                    uv(br, 1, 1, -1, -1));
}
