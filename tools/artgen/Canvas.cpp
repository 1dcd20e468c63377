#include "tools/artgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace artgen {

namespace {
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
Vec Sub(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color ParseColor(const std::string& t, Color fallback) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return fallback;
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < (t.size() - 1) / 2; ++i) {
        int hi = Hex(t[1 + 2 * i]), lo = Hex(t[2 + 2 * i]);
        if (hi < 0 || lo < 0) return fallback;
        v[i] = (hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

float SdCircle(Vec p, Vec c, float r) {
    return std::hypot(p.x - c.x, p.y - c.y) - r;
}

float SdEllipse(Vec p, Vec c, float rx, float ry) {
    // Scaled-circle distance, corrected by the gradient length: close enough for anti-aliasing.
    float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    if (k == 0) return -std::min(rx, ry);
    float gx = dx / (rx * k), gy = dy / (ry * k);
    return (k - 1) / std::sqrt(gx * gx + gy * gy);
}

float SdRoundRect(Vec p, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdSegment(Vec p, Vec a, Vec b, float radius) {
    Vec pa = Sub(p, a), ba = Sub(b, a);
    float len = Dot(ba, ba);
    float h = len > 0 ? Clamp01(Dot(pa, ba) / len) : 0;
    return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - radius;
}

float SdPolygon(Vec p, const std::vector<Vec>& v) {
    if (v.size() < 3) return 1e9f;
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec e = Sub(v[j], v[i]), w = Sub(p, v[i]);
        float h = Clamp01(Dot(w, e) / Dot(e, e));
        Vec b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Fonts::~Fonts() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

_TTF_Font* Fonts::Get(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), size, 0);
    if (!f) std::fprintf(stderr, "artgen: cannot open font %s: %s\n", path_.c_str(), TTF_GetError());
    fonts_[size] = f;
    return f;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
}

void Canvas::FillShaded(float x0, float y0, float x1, float y1, const std::function<float(Vec)>& sd,
                        const std::function<Color(Vec)>& shade) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            Vec p{x + 0.5f, y + 0.5f};
            float cov = Clamp01(0.5f - sd(p));
            if (cov > 0) Blend(x, y, shade(p), cov);
        }
}

void Canvas::Fill(float x0, float y0, float x1, float y1, const std::function<float(Vec)>& sd, Color c) {
    FillShaded(x0, y0, x1, y1, sd, [&](Vec) { return c; });
}

void Canvas::Rect(float x0, float y0, float x1, float y1, Color c) {
    RoundRect(x0, y0, x1, y1, 0, c);
}

void Canvas::RoundRect(float x0, float y0, float x1, float y1, float r, Color c) {
    Fill(
        x0, y0, x1, y1, [=](Vec p) { return SdRoundRect(p, x0, y0, x1, y1, r); }, c);
}

void Canvas::RoundRectOutlined(float x0, float y0, float x1, float y1, float r, Color fill, Color edge,
                               float width) {
    RoundRect(x0, y0, x1, y1, r, edge);
    RoundRect(x0 + width, y0 + width, x1 - width, y1 - width, std::max(0.0f, r - width), fill);
}

void Canvas::Circle(float cx, float cy, float r, Color c) {
    Fill(
        cx - r, cy - r, cx + r, cy + r,
        [=](Vec p) {
            return SdCircle(p, {cx, cy}, r);
        },
        c);
}

void Canvas::CircleOutlined(float cx, float cy, float r, Color fill, Color edge, float width) {
    Circle(cx, cy, r, edge);
    Circle(cx, cy, r - width, fill);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Color c) {
    Fill(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](Vec p) {
            return SdEllipse(p, {cx, cy}, rx, ry);
        },
        c);
}

void Canvas::SoftEllipse(float cx, float cy, float rx, float ry, Color c) {
    FillShaded(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](Vec p) {
            return SdEllipse(p, {cx, cy}, rx, ry);
        },
        [=](Vec p) {
            float dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
            float k = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            return c.WithAlpha(k * k * (3 - 2 * k));
        });
}

void Canvas::Line(Vec a, Vec b, float width, Color c) {
    float r = width / 2;
    Fill(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [=](Vec p) { return SdSegment(p, a, b, r); }, c);
}

void Canvas::Polygon(const std::vector<Vec>& poly, Color c) {
    if (poly.empty()) return;
    float x0 = poly[0].x, y0 = poly[0].y, x1 = x0, y1 = y0;
    for (auto& v : poly)
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    Fill(
        x0, y0, x1, y1, [&](Vec p) { return SdPolygon(p, poly); }, c);
}

void Canvas::PolygonOutlined(const std::vector<Vec>& poly, Color fill, Color edge, float width) {
    if (poly.empty()) return;
    float x0 = poly[0].x, y0 = poly[0].y, x1 = x0, y1 = y0;
    for (auto& v : poly)
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    Fill(
        x0 - width, y0 - width, x1 + width, y1 + width, [&](Vec p) { return SdPolygon(p, poly) - width; },
        edge);
    Fill(
        x0, y0, x1, y1, [&](Vec p) { return SdPolygon(p, poly); }, fill);
}

void Canvas::VerticalGradient(float x0, float y0, float x1, float y1, Color top, Color bottom) {
    FillShaded(
        x0, y0, x1, y1, [=](Vec p) { return SdRoundRect(p, x0, y0, x1, y1, 0); },
        [=](Vec p) { return top.Mix(bottom, Clamp01((p.y - y0) / std::max(1.0f, y1 - y0))); });
}

void Canvas::BlendSurface(SDL_Surface* s, int x, int y, Color tint) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return;
    SDL_LockSurface(conv);
    for (int row = 0; row < conv->h; ++row) {
        const uint8_t* p = static_cast<const uint8_t*>(conv->pixels) + row * conv->pitch;
        for (int col = 0; col < conv->w; ++col) {
            float a = p[col * 4 + 3] / 255.0f;
            if (a > 0) Blend(x + col, y + row, tint, a);
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
}

float Canvas::Text(Fonts& fonts, const std::string& text, float cx, float cy, TextStyle st) {
    if (text.empty()) return 0;
    int size = st.size;
    TTF_Font* font = nullptr;
    int tw = 0, th = 0;
    for (;;) {
        font = fonts.Get(size);
        if (!font) return 0;
        TTF_SetFontStyle(font, st.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SizeUTF8(font, text.c_str(), &tw, &th);
        if (st.maxWidth <= 0 || tw + 2 * st.outlineWidth <= st.maxWidth || size <= 6) break;
        --size;
    }
    SDL_Color white{255, 255, 255, 255};
    int x = static_cast<int>(std::lround(cx - tw / 2.0f));
    // The font's line box has room above the capitals; centre on the ascent-weighted middle.
    int y = static_cast<int>(std::lround(cy - th / 2.0f));
    if (st.outlineWidth > 0 && st.outline.a > 0) {
        TTF_SetFontOutline(font, st.outlineWidth);
        if (SDL_Surface* o = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
            BlendSurface(o, x - st.outlineWidth, y - st.outlineWidth, st.outline);
            SDL_FreeSurface(o);
        }
        TTF_SetFontOutline(font, 0);
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
        BlendSurface(s, x, y, st.color);
        SDL_FreeSurface(s);
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return static_cast<float>(tw);
}

void Canvas::Draw(const Canvas& src, int x, int y) {
    for (int row = 0; row < src.h_; ++row)
        for (int col = 0; col < src.w_; ++col) {
            const float* s = &src.px_[(static_cast<size_t>(row) * src.w_ + col) * 4];
            if (s[3] <= 0) continue;
            int dx = x + col, dy = y + row;
            if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
            float* d = &px_[(static_cast<size_t>(dy) * w_ + dx) * 4];
            for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * (1 - s[3]);
        }
}

std::vector<uint8_t> Canvas::Rgba() const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    for (size_t i = 0; i < out.size() / 4; ++i) {
        const float* p = &px_[i * 4];
        float a = Clamp01(p[3]);
        auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
        if (a <= 0) {
            out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
            continue;
        }
        out[i * 4] = q(p[0] / a);
        out[i * 4 + 1] = q(p[1] / a);
        out[i * 4 + 2] = q(p[2] / a);
        out[i * 4 + 3] = q(a);
    }
    return out;
}

uint32_t Canvas::PixelRgba(int x, int y) const {
    const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    float a = Clamp01(p[3]);
    if (a <= 0) return 0;
    auto q = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return q(p[0] / a) << 24 | q(p[1] / a) << 16 | q(p[2] / a) << 8 | q(a);
}

void Canvas::SetPixelRgba(int x, int y, uint32_t v) {
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    float a = (v & 0xff) / 255.0f;
    p[0] = ((v >> 24) & 0xff) / 255.0f * a;
    p[1] = ((v >> 16) & 0xff) / 255.0f * a;
    p[2] = ((v >> 8) & 0xff) / 255.0f * a;
    p[3] = a;
}

bool SavePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "artgen: %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(),
                     ok ? ec.message().c_str() : IMG_GetError());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace artgen
