/*
 * Turns a widget's rectangle and a texture rectangle into vertex, UV and colour lists, four
 * vertices to a quad. Fill picks a routine by type; the routines pass rectangles as (x0, y0, x1,
 * y1) with y growing upwards and write through Out, which appends to the caller's lists and
 * applies the gradient. The sliced routine hands its tiled cells on to the tiling one. Setters
 * call MarkAsChanged when they alter what is drawn.
 */
#include "engine/gui/BasicSprite.h"

#include <algorithm>
#include <cmath>

namespace gui {

struct BasicSprite::Out {
    std::vector<Vector3>& verts;
    std::vector<Vector2>& uvs;
    std::vector<Color>& cols;
    Color color;
    bool gradient;
    Color top, bottom;
    float y0, y1;

    // Height is measured over the whole drawing rectangle, not the quad being written, so the
    // gradient runs unbroken across slices and tiles. From y0 = 0 to y1 = 200, a vertex at 50 lies
    // a quarter of the way from the bottom colour to the top one. A rectangle without height takes
    // the bottom colour instead of dividing by zero.
    Color At(float y) const {
        if (!gradient) return color;
        float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return color * Color::Lerp(bottom, top, t);
    }
    void Vertex(Vector2 p, Vector2 uv) {
        verts.push_back({p.x, p.y, 0});
        uvs.push_back(uv);
        cols.push_back(At(p.y));
    }
    void Quad(Vector4 v, Vector4 u) {
        Vertex({v.x, v.y}, {u.x, u.y});
        Vertex({v.x, v.w}, {u.x, u.w});
        Vertex({v.z, v.w}, {u.z, u.w});
        Vertex({v.z, v.y}, {u.z, u.y});
    }
    // A convex polygon as a fan of quads (a triangle repeats its last vertex).
    void Polygon(const Vector2* p, const Vector2* uv, int n) {
        // Each quad covers two triangles of the fan, hence the step of two: five points give quads
        // 0, 1, 2, 3 and 0, 3, 4, 4.
        for (int i = 1; i + 1 < n; i += 2) {
            int last = std::min(i + 2, n - 1);
            Vertex(p[0], uv[0]);
            Vertex(p[i], uv[i]);
            Vertex(p[i + 1], uv[i + 1]);
            Vertex(p[last], uv[last]);
        }
    }
};

namespace {
Vector4 FlipUV(Vector4 u, BasicSprite::Flip f) {
    if (f == BasicSprite::Flip::Horizontally || f == BasicSprite::Flip::Both) std::swap(u.x, u.z);
    if (f == BasicSprite::Flip::Vertically || f == BasicSprite::Flip::Both) std::swap(u.y, u.w);
    return u;
}
// A rectangle without width or height maps to its first texture edge instead of dividing by zero.
Vector2 MapUV(Vector4 v, Vector4 u, Vector2 p) {
    float tx = v.z != v.x ? (p.x - v.x) / (v.z - v.x) : 0;
    float ty = v.w != v.y ? (p.y - v.y) / (v.w - v.y) : 0;
    return {u.x + (u.z - u.x) * tx, u.y + (u.w - u.y) * ty};
}
float Mod360(float a) {
    // fmod keeps the sign of its argument, so -90 stays -90 and needs the added turn to become
    // 270.
    float m = std::fmod(a, 360.0f);
    return m < 0 ? m + 360.0f : m;
}
}  // namespace

void BasicSprite::SetType(Type t) {
    if (t == type_) return;
    type_ = t;
    MarkAsChanged();
}
void BasicSprite::SetFlip(Flip f) {
    if (f == flip_) return;
    flip_ = f;
    MarkAsChanged();
}
void BasicSprite::SetFillDirection(FillDirection d) {
    if (d == fillDirection_) return;
    fillDirection_ = d;
    MarkAsChanged();
}
void BasicSprite::SetFillOrigin(int o) {
    o = std::clamp(o, 0, 3);
    if (o == fillOrigin_) return;
    fillOrigin_ = o;
    MarkAsChanged();
}
void BasicSprite::SetFillAmount(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == fillAmount_) return;
    fillAmount_ = a;
    MarkAsChanged();
}
void BasicSprite::SetInvertFill(bool i) {
    if (i == invert_) return;
    invert_ = i;
    MarkAsChanged();
}
void BasicSprite::SetCenterType(AdvancedType t) {
    if (t == centerType_) return;
    centerType_ = t;
    MarkAsChanged();
}
void BasicSprite::SetSideTypes(AdvancedType l, AdvancedType r, AdvancedType b, AdvancedType t) {
    leftType_ = l, rightType_ = r, bottomType_ = b, topType_ = t;
    MarkAsChanged();
}
void BasicSprite::SetApplyGradient(bool on) {
    if (on == applyGradient_) return;
    applyGradient_ = on;
    MarkAsChanged();
}
void BasicSprite::SetGradient(Color top, Color bottom) {
    if (top == gradientTop_ && bottom == gradientBottom_) return;
    gradientTop_ = top;
    gradientBottom_ = bottom;
    // While the gradient is off its colours do not show; SetApplyGradient marks the change when it
    // is switched on.
    if (applyGradient_) MarkAsChanged();
}
void BasicSprite::SetDrawRegion(Vector4 r) {
    if (r == drawRegion_) return;
    drawRegion_ = r;
    MarkAsChanged();
}

int BasicSprite::MinWidth() const {
    if (type_ != Type::Sliced && type_ != Type::Advanced) return Widget::MinWidth();
    Vector4 b = Border(), p = Padding();
    float ps = PixelSize();
    // Border and padding are scaled and rounded separately, then the sum is raised to an even
    // number: borders of 8 + 8 and padding of 1 + 0 at pixel size 1 give 17, hence 18.
    int m = RoundToInt((b.x + b.z) * ps) + RoundToInt((p.x + p.z) * ps);
    if (m & 1) ++m;
    return std::max(Widget::MinWidth(), m);
}

int BasicSprite::MinHeight() const {
    if (type_ != Type::Sliced && type_ != Type::Advanced) return Widget::MinHeight();
    Vector4 b = Border(), p = Padding();
    float ps = PixelSize();
    int m = RoundToInt((b.y + b.w) * ps) + RoundToInt((p.y + p.w) * ps);
    if (m & 1) ++m;
    return std::max(Widget::MinHeight(), m);
}

Vector4 BasicSprite::ApplyDrawRegion(Vector4 v) const {
    Vector4 b = Border() * PixelSize();
    float fw = b.x + b.z, fh = b.y + b.w;
    // Each edge moves in a range that stops both borders' width short of the far side, so an
    // ordered region on a wide enough rectangle leaves room for them. Width 100, borders 8 + 8 and
    // a region from 0.5 to 0.5 give 42 to 58, still 16 wide.
    return {Lerp01(v.x, v.z - fw, drawRegion_.x), Lerp01(v.y, v.w - fh, drawRegion_.y),
            Lerp01(v.x + fw, v.z, drawRegion_.z), Lerp01(v.y + fh, v.w, drawRegion_.w)};
}

Color BasicSprite::GradientColor(Color base, float t) const {
    if (!applyGradient_) return base;
    return base * Color::Lerp(gradientBottom_, gradientTop_, std::clamp(t, 0.0f, 1.0f));
}

void BasicSprite::Fill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols,
                       Vector4 outer, Vector4 inner, Vector2 tile) {
    Vector4 v = DrawingDimensions();
    Out o{verts, uvs, cols, DrawingColor(), applyGradient_, gradientTop_, gradientBottom_, v.y, v.w};
    switch (type_) {
        case Type::Simple:
            SimpleFill(o, v, FlipUV(outer, flip_));
            break;
        case Type::Sliced:
            // The texture rectangle goes in unflipped because SlicedFill mirrors borders and
            // texture columns itself; flipping here too would cancel that out.
            SlicedFill(o, v, outer, inner, tile, false);
            break;
        case Type::Advanced:
            SlicedFill(o, v, outer, inner, tile, true);
            break;
        case Type::Tiled:
            TiledFill(o, v, FlipUV(inner, flip_), tile, true, true);
            break;
        case Type::Filled:
            FilledFill(o, v, FlipUV(outer, flip_));
            break;
    }
}

void BasicSprite::SimpleFill(Out& o, Vector4 v, Vector4 u) {
    o.Quad(v, u);
}

void BasicSprite::SlicedFill(Out& o, Vector4 v, Vector4 outer, Vector4 inner, Vector2 tile, bool advanced) {
    Vector4 br = Border() * PixelSize();
    if (br == Vector4{}) {
        SimpleFill(o, v, FlipUV(outer, flip_));
        return;
    }
    bool fh = flip_ == Flip::Horizontally || flip_ == Flip::Both;
    bool fv = flip_ == Flip::Vertically || flip_ == Flip::Both;
    // Border widths follow the texture: when flipped horizontally, its right border is drawn on
    // the left, so the left column takes the right border's width.
    float l = fh ? br.z : br.x, r = fh ? br.x : br.z, b = fv ? br.w : br.y, t = fv ? br.y : br.w;
    float w = v.z - v.x, h = v.w - v.y;
    // A widget smaller than its borders squeezes them.
    if (l + r > w && l + r > 0) {
        // Both sides shrink by one factor and keep their ratio: borders of 30 and 10 in a width of
        // 20 become 15 and 5. The middle column is then empty and gets skipped below.
        float k = std::max(0.0f, w) / (l + r);
        l *= k, r *= k;
    }
    if (b + t > h && b + t > 0) {
        float k = std::max(0.0f, h) / (b + t);
        b *= k, t *= k;
    }
    float xs[4] = {v.x, v.x + l, v.z - r, v.z};
    float ys[4] = {v.y, v.y + b, v.w - t, v.w};
    float us[4] = {outer.x, inner.x, inner.z, outer.z};
    float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    if (fh) std::reverse(us, us + 4);
    if (fv) std::reverse(vs, vs + 4);
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            AdvancedType kind = AdvancedType::Sliced;
            bool centre = xi == 1 && yi == 1;
            // Corners keep the sliced kind. The plain sliced type honours an invisible centre but
            // stretches a tiled one; the advanced type follows each setting.
            if (centre)
                kind =
                    (advanced || centerType_ == AdvancedType::Invisible) ? centerType_ : AdvancedType::Sliced;
            else if (advanced && yi == 1)
                kind = xi == 0 ? leftType_ : rightType_;
            else if (advanced && xi == 1)
                kind = yi == 0 ? bottomType_ : topType_;
            if (kind == AdvancedType::Invisible) continue;
            Vector4 cell{xs[xi], ys[yi], xs[xi + 1], ys[yi + 1]};
            if (cell.z - cell.x <= 0 || cell.w - cell.y <= 0) continue;
            Vector4 cu{us[xi], vs[yi], us[xi + 1], vs[yi + 1]};
            if (kind == AdvancedType::Tiled)
                TiledFill(o, cell, cu, tile, xi == 1, yi == 1);
            else
                o.Quad(cell, cu);
        }
}

void BasicSprite::TiledFill(Out& o, Vector4 v, Vector4 u, Vector2 tile, bool alongX, bool alongY) {
    float w = v.z - v.x, h = v.w - v.y;
    float tw = alongX ? tile.x : w, th = alongY ? tile.y : h;
    // This test must precede the divisions below, since an axis that does not repeat uses w or h
    // itself as its tile size.
    if (w <= 0 || h <= 0) return;
    if (tw < 0.01f || th < 0.01f || std::ceil(w / tw) * std::ceil(h / th) > 10000.0f) {
        // A tile too small to repeat sensibly: stretch it instead.
        o.Quad(v, u);
        return;
    }
    // The last row and column are cut, and their texture by the same fraction: width 250 with a
    // tile of 100 gives 100, 100 and 50, the last showing half of u. The small margin keeps
    // rounding in the running sum from adding a sliver.
    for (float y = v.y; y < v.w - 0.0001f; y += th) {
        float y1 = std::min(y + th, v.w), fy = (y1 - y) / th;
        for (float x = v.x; x < v.z - 0.0001f; x += tw) {
            float x1 = std::min(x + tw, v.z), fx = (x1 - x) / tw;
            o.Quad({x, y, x1, y1}, {u.x, u.y, u.x + (u.z - u.x) * fx, u.y + (u.w - u.y) * fy});
        }
    }
}

void BasicSprite::FilledFill(Out& o, Vector4 v, Vector4 u) {
    float a = fillAmount_;
    if (a <= 0.0001f) return;
    if (fillDirection_ == FillDirection::Horizontal || fillDirection_ == FillDirection::Vertical) {
        // Inverting swaps the end that filling starts from, so origin 1 inverted starts at the
        // left or bottom again. Origins 2 and 3 act like 0 here.
        bool fromEnd = (fillOrigin_ == 1) != invert_;
        if (fillDirection_ == FillDirection::Horizontal) {
            if (fromEnd) {
                // The texture is trimmed in step with the rectangle, so the image is uncovered,
                // not squeezed: x from 0 to 200 at amount 0.25 leaves 150 to 200.
                v.x = v.z - (v.z - v.x) * a;
                u.x = u.z - (u.z - u.x) * a;
            } else {
                v.z = v.x + (v.z - v.x) * a;
                u.z = u.x + (u.z - u.x) * a;
            }
        } else {
            if (fromEnd) {
                v.y = v.w - (v.w - v.y) * a;
                u.y = u.w - (u.w - u.y) * a;
            } else {
                v.w = v.y + (v.w - v.y) * a;
                u.w = u.y + (u.w - u.y) * a;
            }
        }
        o.Quad(v, u);
        return;
    }
    // Radial: the rectangle is cut at the centre of turning into quadrants, each spanning 90
    // degrees about it; quadrants the sweep has passed are drawn whole, the one it ends in is cut
    // along the sweep's ray.
    const float mx = (v.x + v.z) * 0.5f, my = (v.y + v.w) * 0.5f;
    Vector2 centre;
    float start = 0, total = 360;
    bool cw = !invert_;
    int o4 = fillOrigin_;
    if (fillDirection_ == FillDirection::Radial90) {
        const Vector2 corners[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
        // Angles are degrees anticlockwise from the positive x axis. About the bottom-left corner,
        // a clockwise sweep starts at 90, straight up, and ends at 0.
        const float cwStart[4] = {90, 0, 270, 180}, ccwStart[4] = {0, 270, 180, 90};
        centre = corners[o4];
        start = cw ? cwStart[o4] : ccwStart[o4];
        total = 90;
    } else if (fillDirection_ == FillDirection::Radial180) {
        const Vector2 mids[4] = {{mx, v.y}, {v.x, my}, {mx, v.w}, {v.z, my}};
        const float cwStart[4] = {180, 90, 0, 270}, ccwStart[4] = {0, 270, 180, 90};
        centre = mids[o4];
        start = cw ? cwStart[o4] : ccwStart[o4];
        total = 180;
    } else {
        const float starts[4] = {270, 0, 90, 180};
        centre = {mx, my};
        start = starts[o4];
    }
    float sweep = a * total;
    struct Quadrant {
        Vector4 r;
        float q0;
    };
    // q0 is the angle at which the quadrant begins, going anticlockwise. Turning about a corner
    // leaves three of these empty, about the middle of a side two; the size test in the loop drops
    // them.
    const Quadrant quads[4] = {{{centre.x, centre.y, v.z, v.w}, 0},
                               {{v.x, centre.y, centre.x, v.w}, 90},
                               {{v.x, v.y, centre.x, centre.y}, 180},
                               {{centre.x, v.y, v.z, centre.y}, 270}};
    float boundary = (cw ? start - sweep : start + sweep) * engine::kDeg2Rad;
    Vector2 d{std::cos(boundary), std::sin(boundary)};
    for (const Quadrant& q : quads) {
        if (q.r.z - q.r.x <= 0.0001f || q.r.w - q.r.y <= 0.0001f) continue;
        // Degrees the sweep turns before it reaches this quadrant. Clockwise from 90 with a sweep
        // of 135, the top-right quadrant has 0 and is drawn whole, the bottom-right has 90 and is
        // cut, and the other two, at 180 and 270, are skipped.
        float enter = cw ? Mod360(start - (q.q0 + 90)) : Mod360(q.q0 - start);
        Vector4 qu{MapUV(v, u, {q.r.x, q.r.y}).x, MapUV(v, u, {q.r.x, q.r.y}).y,
                   MapUV(v, u, {q.r.z, q.r.w}).x, MapUV(v, u, {q.r.z, q.r.w}).y};
        if (sweep >= enter + 90 - 0.001f) {
            o.Quad(q.r, qu);
            continue;
        }
        if (sweep <= enter + 0.001f) continue;
        // Keep the side of the ray the sweep has covered.
        const Vector2 in[4] = {{q.r.x, q.r.y}, {q.r.x, q.r.w}, {q.r.z, q.r.w}, {q.r.z, q.r.y}};
        Vector2 pts[8], uvs[8];
        int n = 0;
        float sign = cw ? 1.0f : -1.0f;
        for (int i = 0; i < 4; ++i) {
            Vector2 p0 = in[i], p1 = in[(i + 1) % 4];
            // This cross product is positive on the ray's anticlockwise side, which a clockwise
            // sweep has covered; sign reverses it for the other direction. Points on the ray, such
            // as the centre, count as covered.
            float s0 = sign * (d.x * (p0.y - centre.y) - d.y * (p0.x - centre.x));
            float s1 = sign * (d.x * (p1.y - centre.y) - d.y * (p1.x - centre.x));
            if (s0 >= 0) pts[n] = p0, uvs[n] = MapUV(v, u, p0), ++n;
            if ((s0 >= 0) != (s1 >= 0)) {
                // The edge crosses the ray here, so s0 and s1 lie on different sides of the test
                // and their difference is not zero.
                Vector2 p = Vector2::Lerp(p0, p1, s0 / (s0 - s1));
                pts[n] = p, uvs[n] = MapUV(v, u, p), ++n;
            }
        }
        if (n >= 3) o.Polygon(pts, uvs, n);
    }
}

}  // namespace gui
