// The window backend in a real X window. Each test runs again in a fresh Xvfb server (xvfb-run),
// so the picture does not depend on the desktop; it is skipped only where no X server can start.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backend/sdl/Window.h"
#include "engine/backend/sdl/tests/TestScene.h"
#include "engine/backend/sdl/tests/WindowFixture.h"
#include "engine/gui/Atlas.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Input.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/TtfFontMetrics.h"

namespace {

namespace fs = std::filesystem;

using namespace windowtest;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(true);
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
        font = std::make_shared<gui::TtfFontMetrics>();
        gui::FontMetrics::SetDefault(font);
    }
    void TearDown() override {
        window.reset();
        eng.reset();
        gui::Atlas::ClearCache();
        gui::FontMetrics::SetDefault(nullptr);
    }
    bool Open(engine::sdl::WindowOptions o = {}) {
        o.fitToDisplay = false;
        window = engine::sdl::Window::Open(o);
        if (window) MarkRan();
        return window != nullptr;
    }
    void Frames(int n) { windowtest::DrawFrames(*eng, *window, n); }
    // Renders the fixed scene and compares it with the committed reference.
    void CompareSceneWithReference() {
        engine::sdl::WindowOptions o;
        o.fixedCanvas = true;
        ASSERT_TRUE(Open(o)) << "no window on this X server";
        ASSERT_TRUE(font->Ok()) << font->Error();
        sdltest::BuildTestScene();
        Frames(3);
        fs::path out = fs::temp_directory_path() / ("diamond-window-" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(window->SaveScreenshot(out.string()));
        fs::path reference = fs::path(DIAMOND_SOURCE_DIR) / "engine/backend/sdl/tests/window_reference.png";
        if (std::getenv("DIAMOND_UPDATE_REFERENCE")) {
            fs::copy_file(out, reference, fs::copy_options::overwrite_existing);
            GTEST_SKIP() << "reference written: " << reference;
        }
        auto actual = LoadPng(out.string());
        auto expected = LoadPng(reference.string());
        ASSERT_TRUE(actual && expected) << "cannot read " << out << " or " << reference;
        ASSERT_EQ(actual->w, expected->w);
        ASSERT_EQ(actual->h, expected->h);
        // Renderers differ in filtering and place edges up to a pixel apart: each pixel is matched
        // against the nearest colour within one pixel in the other image, both ways (so a thin
        // line that is missing counts as much as one that was added).
        auto near = [](const Image& a, const Image& b, int x, int y) {
            int best = 255 * 3;
            const uint8_t* p = &a.px[(static_cast<size_t>(y) * a.w + x) * 4];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= b.w || ny >= b.h) continue;
                    const uint8_t* q = &b.px[(static_cast<size_t>(ny) * b.w + nx) * 4];
                    int d = std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
                    best = std::min(best, d);
                }
            return best;
        };
        // Clear differences are also counted per 32 x 32 tile: a label or sprite that is missing
        // or misplaced fills some tile with them, while renderer noise stays thin everywhere.
        const int tile = 32, tilesX = (actual->w + tile - 1) / tile, tilesY = (actual->h + tile - 1) / tile;
        std::vector<int> tileClear(static_cast<size_t>(tilesX) * tilesY, 0);
        double sum = 0;
        size_t clear = 0, pixels = static_cast<size_t>(actual->w) * actual->h;
        std::vector<uint8_t> diff(actual->px.size(), 255);
        for (int y = 0; y < actual->h; ++y)
            for (int x = 0; x < actual->w; ++x) {
                int worst = std::max(near(*actual, *expected, x, y), near(*expected, *actual, x, y));
                sum += worst;
                if (worst > 40) ++clear, ++tileClear[static_cast<size_t>(y / tile) * tilesX + x / tile];
                size_t i = static_cast<size_t>(y) * actual->w + x;
                for (int k = 0; k < 3; ++k)
                    diff[i * 4 + k] = static_cast<uint8_t>(255 - std::min(255, worst * 4));
            }
        double mean = sum / pixels, share = static_cast<double>(clear) / pixels;
        double worstTile = *std::max_element(tileClear.begin(), tileClear.end()) / double(tile * tile);
        std::printf(
            "frame against reference: mean %.3f, clearly different %.3f %% of pixels, at most %.1f %% of a "
            "tile\n",
            mean, share * 100, worstTile * 100);
        if (mean > 0.6 || share > 0.003 || worstTile > 0.08) {
            fs::path diffPath = out;
            diffPath.replace_extension(".diff.png");
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(diff.data(), actual->w, actual->h, 32,
                                                                actual->w * 4, SDL_PIXELFORMAT_RGBA32);
            if (s) IMG_SavePNG(s, diffPath.c_str()), SDL_FreeSurface(s);
            ADD_FAILURE() << "the frame differs from the reference: mean " << mean << ", " << share * 100
                          << " % of pixels clearly, " << worstTile * 100 << " % of the worst tile; frame "
                          << out << ", differences " << diffPath;
        } else {
            fs::remove(out);
        }
    }

    void ComparePartlyDrawnWithWhole();

    std::unique_ptr<engine::Engine> eng;
    std::shared_ptr<gui::TtfFontMetrics> font;
    std::unique_ptr<engine::sdl::Window> window;
};

TEST_F(WindowTest, SceneMatchesReferenceOnTheSoftwareRenderer) {
    RUN_IN_XVFB("software");
    CompareSceneWithReference();
    if (window) {
        EXPECT_FALSE(window->CustomBlend());
    }
}

TEST_F(WindowTest, SceneMatchesReferenceOnTheDefaultRenderer) {
    RUN_IN_XVFB("");
    CompareSceneWithReference();
}

// A frame that would draw the picture already on screen draws, uploads and presents nothing; a
// change or a window that lost its picture (exposed) draws again.
TEST_F(WindowTest, OnlyAChangedOrLostPictureIsDrawnAgain) {
    RUN_IN_XVFB("software");
    engine::sdl::WindowOptions o;
    o.fixedCanvas = true;
    ASSERT_TRUE(Open(o));
    auto* scene = sdltest::BuildTestScene();
    Frames(3);
    const auto settled = window->FrameStats();
    EXPECT_GE(settled.drawn, 1);
    EXPECT_GT(settled.uploads, 0);
    Frames(10);
    auto now = window->FrameStats();
    EXPECT_EQ(now.drawn, settled.drawn);
    EXPECT_EQ(now.kept, settled.kept + 10);
    EXPECT_EQ(now.uploads, settled.uploads);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(window->Native());
    SDL_PushEvent(&e);
    Frames(2);
    EXPECT_EQ(window->FrameStats().drawn, settled.drawn + 1);

    scene->GetChild(0)->transform().SetLocalPosition({4, 0, 0});
    Frames(2);
    now = window->FrameStats();
    EXPECT_EQ(now.drawn, settled.drawn + 2);
    EXPECT_EQ(now.uploads, settled.uploads) << "moving what is drawn uploads nothing";
}

// A frame that changes a little draws only the part of the canvas that changed, and that part
// comes out as a whole redraw would draw it: here a masked card and a polygon-clipped sprite move.
TEST_F(WindowTest, APartlyChangedFrameDrawsOnlyThatPartAndMatchesAWholeDraw) {
    RUN_IN_XVFB("software");
    ComparePartlyDrawnWithWhole();
}

// The same with the default renderer, whose masks are drawn on a scratch target and blended there.
TEST_F(WindowTest, APartlyChangedFrameMatchesAWholeDrawOnTheDefaultRenderer) {
    RUN_IN_XVFB("");
    ComparePartlyDrawnWithWhole();
}

void WindowTest::ComparePartlyDrawnWithWhole() {
    engine::sdl::WindowOptions o;
    o.fixedCanvas = true;
    ASSERT_TRUE(Open(o));
    sdltest::BuildTestScene();
    Frames(3);
    const auto before = window->FrameStats();
    for (const char* name : {"Masked", "Diamond"}) {
        auto* panel = engine::GameObject::Find(name);
        ASSERT_TRUE(panel) << name;
        panel->transform().SetLocalPosition(panel->transform().LocalPosition() + engine::Vector3{7, 5, 0});
    }
    Frames(1);
    const auto moved = window->FrameStats();
    ASSERT_EQ(moved.drawn, before.drawn + 1);
    EXPECT_LT(moved.pixels - before.pixels, 720 * 1280 / 4) << "a small part of the canvas";
    const fs::path tmp = fs::temp_directory_path();
    const std::string stem = "diamond-window-" + std::to_string(::getpid());
    ASSERT_TRUE(window->SaveScreenshot((tmp / (stem + "-part.png")).string()));
    // The canvas lost (as when the renderer resets its targets): the next frame draws all of it.
    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_EQ(window->FrameStats().pixels - moved.pixels, 720 * 1280);
    ASSERT_TRUE(window->SaveScreenshot((tmp / (stem + "-whole.png")).string()));
    auto part = LoadPng((tmp / (stem + "-part.png")).string());
    auto whole = LoadPng((tmp / (stem + "-whole.png")).string());
    ASSERT_TRUE(part && whole);
    EXPECT_TRUE(part->px == whole->px) << "the partly drawn frame differs from the whole one";
    fs::remove(tmp / (stem + "-part.png"));
    fs::remove(tmp / (stem + "-whole.png"));
}

TEST_F(WindowTest, MouseIsTouchMinusOneWithYUpAndEscapeIsTheBackKey) {
    RUN_IN_XVFB("software");
    engine::sdl::WindowOptions o;
    o.fixedCanvas = true;
    ASSERT_TRUE(Open(o));
    Frames(1);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    e.button.windowID = 0;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    Frames(1);
    EXPECT_TRUE(gui::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(gui::Input::GetKeyDown(gui::KeyCode::Escape));
    gui::Vector2 p = gui::Input::PointerPosition();
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 1280 - 200);
}

TEST_F(WindowTest, ScreenAndSafeAreaFollowTheWindow) {
    RUN_IN_XVFB("software");
    engine::sdl::WindowOptions o;
    o.safeTop = 40;
    o.safeBottom = 50;
    ASSERT_TRUE(Open(o));
    Frames(1);
    EXPECT_EQ(engine::Application::ScreenSize(), (engine::Vector2{720, 1280}));
    EXPECT_EQ(engine::Application::SafeArea(), (engine::Rect{0, 50, 720, 1190}));
    // Half the size: the canvas follows, and the notch rows scale with it.
    SDL_SetWindowSize(window->Native(), 360, 640);
    for (int i = 0; i < 200 && engine::Application::ScreenSize().x != 360; ++i) {
        Frames(1);
        SDL_Delay(10);
    }
    EXPECT_EQ(engine::Application::ScreenSize(), (engine::Vector2{360, 640}));
    EXPECT_EQ(engine::Application::SafeArea(), (engine::Rect{0, 25, 360, 595}));
}

}  // namespace
