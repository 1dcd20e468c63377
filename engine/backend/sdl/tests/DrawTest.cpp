// The draw-list renderer on SDL's software renderer over a plain surface: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/backend/sdl/Window.h"
#include "engine/gui/TtfFontMetrics.h"

namespace {

using gui::Color;
using gui::Vector2;

struct Rgba {
    int r, g, b, a;
};

SDL_Surface* Image(int w, int h, std::initializer_list<Rgba> pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint8_t*>(s->pixels);
    int i = 0;
    for (const Rgba& c : pixels) {
        uint8_t* q = p + (i / w) * s->pitch + (i % w) * 4;
        q[0] = static_cast<uint8_t>(c.r), q[1] = static_cast<uint8_t>(c.g), q[2] = static_cast<uint8_t>(c.b),
        q[3] = static_cast<uint8_t>(c.a);
        ++i;
    }
    return s;
}

// A quad from (x0, y0) to (x1, y1) in list coordinates (origin bottom-left), uv (0,0)-(1,1).
gui::DrawCall Quad(float x0, float y0, float x1, float y1, Color c, std::string texture = {}) {
    gui::DrawCall call;
    call.texture = std::move(texture);
    call.vertices = {
        {{x0, y0}, {0, 0}, c}, {{x0, y1}, {0, 1}, c}, {{x1, y1}, {1, 1}, c}, {{x1, y0}, {1, 0}, c}};
    call.indices = {0, 1, 2, 2, 3, 0};
    return call;
}

class DrawTest : public ::testing::Test {
protected:
    DrawTest() {
        engine::Log::SetEcho(false);
        canvas = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(canvas);
        textures = std::make_unique<engine::sdl::TextureCache>(renderer);
        drawer = std::make_unique<engine::sdl::DrawListRenderer>(renderer, *textures);
        list.screenSize = {float(kW), float(kH)};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~DrawTest() override {
        drawer.reset();
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
        engine::Log::SetEcho(true);
    }
    // Pixel at canvas (x, y), y downwards.
    Rgba At(int x, int y) {
        SDL_RenderPresent(renderer);
        const uint8_t* p = static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void Draw() { drawer->Draw(list, kW, kH); }

    static constexpr int kW = 64, kH = 128;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::TextureCache> textures;
    std::unique_ptr<engine::sdl::DrawListRenderer> drawer;
    gui::DrawList list;
};

#define EXPECT_RGB_NEAR(px, R, G, B)          \
    do {                                      \
        Rgba q_ = (px);                       \
        EXPECT_NEAR(q_.r, (R), 3) << "red";   \
        EXPECT_NEAR(q_.g, (G), 3) << "green"; \
        EXPECT_NEAR(q_.b, (B), 3) << "blue";  \
    } while (0)

TEST_F(DrawTest, SoftwareRendererHasNoCustomBlend) {
    EXPECT_FALSE(drawer->CustomBlend());
}

// The list has y up and v up; the canvas has y down and v down: the texture's top row must show
// at the top of the quad, and the quad at the bottom of the canvas.
TEST_F(DrawTest, TexturesAndPositionsAreUpright) {
    textures->Provide(
        "t", Image(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}));
    list.calls.push_back(Quad(0, 0, 64, 64, {1, 1, 1, 1}, "t"));
    Draw();
    EXPECT_RGB_NEAR(At(16, 80), 255, 0, 0);   // top-left
    EXPECT_RGB_NEAR(At(48, 80), 0, 255, 0);   // top-right
    EXPECT_RGB_NEAR(At(16, 112), 0, 0, 255);  // bottom-left
    EXPECT_RGB_NEAR(At(48, 112), 255, 255, 255);
    EXPECT_RGB_NEAR(At(32, 32), 0, 0, 0);  // the upper half of the canvas stays empty
}

TEST_F(DrawTest, VertexColourAndAlphaBlend) {
    list.calls.push_back(Quad(0, 0, 64, 128, {1, 0, 0, 0.5f}));
    Draw();
    EXPECT_RGB_NEAR(At(32, 64), 128, 0, 0);
}

// A premultiplied texel (128, 0, 0, 128) over black is (128, 0, 0); blending it as straight
// alpha would give 64.
TEST_F(DrawTest, PremultipliedCallsMatchTheirStraightLook) {
    textures->Provide("pm", Image(1, 1, {{128, 0, 0, 128}}));
    auto call = Quad(0, 0, 64, 128, {1, 1, 1, 1}, "pm");
    call.premultipliedAlpha = true;
    list.calls.push_back(call);
    Draw();
    EXPECT_RGB_NEAR(At(32, 64), 128, 0, 0);
}

TEST_F(DrawTest, TextureMaskCutsByTheMaskAlpha) {
    textures->Provide("mask", Image(2, 1, {{255, 255, 255, 0}, {255, 255, 255, 255}}));
    auto call = Quad(0, 0, 64, 128, {0, 1, 0, 1});
    call.clip = gui::ClipKind::TextureMask;
    gui::ClipRegion region;
    region.corners = {Vector2{0, 0}, Vector2{0, 128}, Vector2{64, 128}, Vector2{64, 0}};
    region.maskTexture = "mask";
    call.clipRegions.push_back(region);
    list.calls.push_back(call);
    Draw();
    EXPECT_RGB_NEAR(At(4, 64), 0, 0, 0);
    EXPECT_RGB_NEAR(At(60, 64), 0, 255, 0);
}

TEST_F(DrawTest, ListBuiltForAnotherScreenSizeIsScaled) {
    list.screenSize = {32, 64};
    list.calls.push_back(Quad(0, 0, 16, 32, {0, 0, 1, 1}));
    Draw();
    EXPECT_RGB_NEAR(At(30, 66), 0, 0, 255);  // the quad fills the bottom-left 32 x 64 of the canvas
    EXPECT_RGB_NEAR(At(34, 66), 0, 0, 0);
    EXPECT_RGB_NEAR(At(30, 62), 0, 0, 0);
}

TEST_F(DrawTest, MissingTextureDrawsTheTintAndWarnsOnce) {
    int warnings = 0;
    int id = engine::Log::AddListener(
        [&](engine::LogLevel level, const std::string&) { warnings += level == engine::LogLevel::Warning; });
    list.calls.push_back(Quad(0, 0, 64, 128, {1, 1, 0, 1}, "textures/none_such.png"));
    Draw();
    Draw();
    engine::Log::RemoveListener(id);
    EXPECT_RGB_NEAR(At(32, 64), 255, 255, 0);
    EXPECT_EQ(warnings, 2);  // the cache's and the renderer's, once each
}

// A packaged image's pixels go once its texture is made; asking for them (a mask drawn on the
// CPU) or for its other form later reads the file again.
TEST_F(DrawTest, PackagedImageIsReadAgainWhenAskedForAfterItsUpload) {
    const char* name = "textures/ground_02.png";
    const auto* plain = textures->Get(name);
    ASSERT_TRUE(plain) << "the generated art is missing";
    SDL_Surface* pixels = textures->Pixels(name);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->w, plain->width);
    EXPECT_EQ(pixels->h, plain->height);
    EXPECT_TRUE(textures->Get(name, true));
    EXPECT_EQ(textures->Pixels(name), pixels) << "kept once asked for";
    EXPECT_EQ(textures->Uploads(), 2);
}

// Glyph pages grow row by row, their textures in steps, and each new glyph uploads only the rows
// from its own: a glyph drawn long before must still show as the metric rasterised it.
TEST_F(DrawTest, GlyphsStayDrawnAsTheirPageGrowsAndIsUploadedInParts) {
    auto font = std::make_shared<gui::TtfFontMetrics>();
    if (!font->Ok()) GTEST_SKIP() << font->Error();
    gui::FontMetrics::SetDefault(font);
    struct Reset {
        ~Reset() { gui::FontMetrics::SetDefault(nullptr); }
    } reset;
    constexpr int kSize = 24;
    const std::string page = font->Texture(kSize);
    gui::GlyphInfo first;
    ASSERT_TRUE(font->Glyph(U'A', kSize, first));
    auto glyphQuad = [&](const gui::GlyphInfo& g, float x) {
        float w = g.x1 - g.x0, h = g.y1 - g.y0;
        gui::DrawCall call;
        call.texture = page;
        const Color white{1, 1, 1, 1};
        call.vertices = {{{x, 0}, {g.u0, g.v0}, white},
                         {{x, h}, {g.u0, g.v1}, white},
                         {{x + w, h}, {g.u1, g.v1}, white},
                         {{x + w, 0}, {g.u1, g.v0}, white}};
        call.indices = {0, 1, 2, 2, 3, 0};
        return call;
    };
    list.calls = {glyphQuad(first, 0)};
    Draw();
    const long afterFirst = drawer->Uploads();
    // Enough syllables for several rows: past the texture's first step of rows.
    gui::GlyphInfo last;
    for (char32_t ch = 0xAC00; ch < 0xAC00 + 300; ++ch) {
        ASSERT_TRUE(font->Glyph(ch, kSize, last));
        if (ch % 50 == 0) Draw();
    }
    Draw();
    ASSERT_TRUE(font->Glyph(U'Z', kSize, last));  // into the page's open row, uploaded alone
    gui::TtfFontMetrics::Page rows;
    ASSERT_TRUE(font->GetPage(page, rows));
    EXPECT_GT(rows.height, 128);
    EXPECT_LT(rows.height, rows.width) << "the page holds only the rows its glyphs reached";
    list.calls = {glyphQuad(first, 0), glyphQuad(last, 32)};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Draw();
    EXPECT_GT(drawer->Uploads(), afterFirst + 1);
    // Each glyph's inked pixels on the black canvas, against the page's own bytes (the software
    // renderer may drop a row or a column when it turns coordinates into whole texels).
    auto drawnInk = [&](const gui::GlyphInfo& g, int x0) {
        int n = 0;
        for (int y = kH - static_cast<int>(g.y1 - g.y0); y < kH; ++y)
            for (int x = x0; x < x0 + static_cast<int>(g.x1 - g.x0); ++x) n += At(x, y).r > 128;
        return n;
    };
    auto pageInk = [&](const gui::GlyphInfo& g) {
        int n = 0;
        const int px = static_cast<int>(std::lround(g.u0 * rows.width));
        const int py = static_cast<int>(std::lround((1 - g.v1) * rows.width));
        for (int y = py; y < py + static_cast<int>(g.y1 - g.y0); ++y)
            for (int x = px; x < px + static_cast<int>(g.x1 - g.x0); ++x)
                n += rows.coverage[static_cast<size_t>(y) * rows.width + x] > 128;
        return n;
    };
    for (auto [g, x] : {std::pair{first, 0}, std::pair{last, 32}}) {
        const int want = pageInk(g);
        ASSERT_GT(want, 20);
        EXPECT_NEAR(drawnInk(g, x), want, want / 8) << "glyph at " << x;
    }
}

TEST(SafeAreaOption, Parses) {
    struct Case {
        const char* text;
        bool ok;
        int top, bottom;
    } cases[] = {{"40,50", true, 40, 50}, {"0,0", true, 0, 0},       {"100,0", true, 100, 0},
                 {"40", false, 0, 0},     {"40,", false, 0, 0},      {",50", false, 0, 0},
                 {"-1,5", false, 0, 0},   {"40,50,60", false, 0, 0}, {"4x,5", false, 0, 0},
                 {"2001,0", false, 0, 0}};
    for (const auto& c : cases) {
        auto r = engine::sdl::ParseSafeArea(c.text);
        EXPECT_EQ(r.has_value(), c.ok) << c.text;
        if (r && c.ok) {
            EXPECT_EQ(*r, std::make_pair(c.top, c.bottom)) << c.text;
        }
    }
}

}  // namespace
