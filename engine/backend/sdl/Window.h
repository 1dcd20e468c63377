#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/TextureCache.h"

namespace gui {
struct DrawList;
}

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Diamond";
    int designWidth = 720, designHeight = 1280;  // portrait; the UI is laid out for this size
    // Rows of the screen a notch and a home bar take (design pixels): the safe area leaves them out.
    int safeTop = 0, safeBottom = 0;
    // Canvas fixed at the design size whatever the window's size (screenshots, the window test);
    // otherwise the canvas follows the window.
    bool fixedCanvas = false;
    // Fit the first window size into the display (interactive runs).
    bool fitToDisplay = true;
    bool hidden = false;
    // Drawn without a display, for pictures only (SDL's offscreen video driver).
    bool offscreen = false;
};

// The SDL2 window: a renderer, a canvas texture the frame is drawn to (so the picture and the
// screenshot do not depend on the window's placement), input turned into the widget package's
// input calls and the application's events, and the safe area.
class Window {
public:
    // Null (an error logged) when no window can be made (no display).
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: input to gui::Input, focus, minimise, resize and quit to the
    // application.
    void PollEvents();
    // Draws the list (or a plain background when there is none) onto the canvas and shows it.
    // Only the part of the canvas where the list differs from the one it holds is drawn again; a
    // list that draws the picture on screen draws, uploads and presents nothing, unless the window
    // lost its picture (exposed, resized).
    void Present(const gui::DrawList* list);
    struct Stats {
        long drawn = 0;    // frames presented
        long kept = 0;     // frames whose picture was already on screen
        long uploads = 0;  // textures made or updated (images, glyph pages)
        long pixels = 0;   // canvas pixels drawn
    };
    Stats FrameStats() const;
    // Writes the canvas as a PNG; false with a logged error when it fails.
    bool SaveScreenshot(const std::string& path);

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Native() const { return window_; }
    TextureCache& Textures() { return *textures_; }
    Vector2 CanvasSize() const { return {float(canvasW_), float(canvasH_)}; }
    // The safe area in canvas pixels, origin bottom-left.
    Rect SafeArea() const;
    bool Minimised() const { return minimised_; }
    bool CustomBlend() const { return drawer_->CustomBlend(); }

private:
    Window() = default;
    bool Init(const WindowOptions& options);
    void UpdateCanvas();
    void LoseCanvas();
    void PublishScreen();
    SDL_Rect CanvasOnWindow() const;  // where the canvas lands in the renderer's output
    std::optional<Vector2> ToScreen(float windowX, float windowY) const;
    int FingerId(SDL_FingerID finger, bool allocate);
    void DrawNotch();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::map<SDL_FingerID, int> fingers_;
    bool minimised_ = false;
    bool ttf_ = false;
    std::optional<uint64_t> canvasShows_;  // fingerprint of the list the canvas holds
    bool presented_ = false;               // the window shows the canvas
    Stats stats_;
};

// "TOP,BOTTOM" in pixels (each 0..2000); nullopt when malformed.
std::optional<std::pair<int, int>> ParseSafeArea(const std::string& text);

}  // namespace engine::sdl
