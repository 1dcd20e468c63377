#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace artgen {

// Colour with straight alpha, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    Color WithAlpha(float alpha) const { return {r, g, b, a * alpha}; }
    Color Mix(const Color& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color Scaled(float k) const {
        return {r * k > 1 ? 1 : r * k, g * k > 1 ? 1 : g * k, b * k > 1 ? 1 : b * k, a};
    }
};

// "#rrggbb" or "#rrggbbaa"; `fallback` for anything else.
Color ParseColor(const std::string& text, Color fallback = {1, 1, 1, 1});

struct Vec {
    float x = 0, y = 0;
};

// Signed distances in pixels (negative inside); the shapes the styles are drawn from.
float SdCircle(Vec p, Vec c, float r);
float SdEllipse(Vec p, Vec c, float rx, float ry);
float SdRoundRect(Vec p, float x0, float y0, float x1, float y1, float radius);
float SdSegment(Vec p, Vec a, Vec b, float radius);
float SdPolygon(Vec p, const std::vector<Vec>& poly);

class Fonts {
public:
    explicit Fonts(std::string path) : path_(std::move(path)) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    _TTF_Font* Get(int size);
    bool Ok() { return Get(16) != nullptr; }

private:
    std::string path_;
    std::map<int, _TTF_Font*> fonts_;
};

struct TextStyle {
    int size = 16;
    Color color{1, 1, 1, 1};
    Color outline{0, 0, 0, 0.8f};
    int outlineWidth = 2;  // 0: none
    bool bold = false;
    float maxWidth = 0;  // shrink the size until the text fits; 0: no limit
};

// A straight-alpha RGBA image that shapes and text are composited onto ("over", anti-aliased
// from signed distances), kept premultiplied while drawing.
class Canvas {
public:
    Canvas(int w, int h);
    int W() const { return w_; }
    int H() const { return h_; }

    // Composites `color` with coverage from the signed distance `sd` over the box [x0,x1)x[y0,y1).
    void Fill(float x0, float y0, float x1, float y1, const std::function<float(Vec)>& sd, Color color);
    // The same with a colour per pixel.
    void FillShaded(float x0, float y0, float x1, float y1, const std::function<float(Vec)>& sd,
                    const std::function<Color(Vec)>& shade);

    void Rect(float x0, float y0, float x1, float y1, Color c);
    void RoundRect(float x0, float y0, float x1, float y1, float r, Color c);
    void RoundRectOutlined(float x0, float y0, float x1, float y1, float r, Color fill, Color edge,
                           float width);
    void Circle(float cx, float cy, float r, Color c);
    void CircleOutlined(float cx, float cy, float r, Color fill, Color edge, float width);
    void Ellipse(float cx, float cy, float rx, float ry, Color c);
    void SoftEllipse(float cx, float cy, float rx, float ry, Color c);  // fades to the edge
    void Line(Vec a, Vec b, float width, Color c);
    void Polygon(const std::vector<Vec>& poly, Color c);
    void PolygonOutlined(const std::vector<Vec>& poly, Color fill, Color edge, float width);
    void VerticalGradient(float x0, float y0, float x1, float y1, Color top, Color bottom);

    // Draws UTF-8 text centred on (cx, cy); returns its drawn width.
    float Text(Fonts& fonts, const std::string& text, float cx, float cy, TextStyle style);
    // Composites another canvas at (x, y).
    void Draw(const Canvas& src, int x, int y);

    // Straight-alpha RGBA bytes, row by row.
    std::vector<uint8_t> Rgba() const;
    // Straight-alpha pixel (0..255 each) at x, y.
    uint32_t PixelRgba(int x, int y) const;
    void SetPixelRgba(int x, int y, uint32_t rgba);

private:
    void Blend(int x, int y, Color c, float coverage);
    void BlendSurface(SDL_Surface* s, int x, int y, Color tint);
    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
};

// Writes straight RGBA pixels as PNG; false (and a message on stderr) when it fails.
bool SavePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace artgen
