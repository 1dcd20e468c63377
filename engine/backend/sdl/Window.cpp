/*
 * Opens an SDL window, draws frames into a canvas texture and copies that texture, centred and
 * scaled to fit, to the window. PollEvents turns window coordinates into canvas pixels with the
 * origin at the bottom left, while Present compares a list's fingerprint with the one last drawn
 * to decide whether to draw, only copy, or do nothing. Two pieces of state carry that decision:
 * canvasShows_ says which picture the canvas holds, presented_ whether the window still shows it.
 * Resizes and resets clear both through LoseCanvas. Outside Present and SaveScreenshot the render
 * target is the window, which the size queries rely on.
 */
#include "engine/backend/sdl/Window.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/backend/sdl/Fonts.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/Input.h"

namespace engine::sdl {

namespace {

// The back key shares Escape, so a phone's back button acts like it, while the two enter keys stay
// distinct. Keys outside this list give nullopt and are dropped by PollEvents; typed characters
// arrive separately as text events.
std::optional<gui::KeyCode> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return gui::KeyCode::Escape;
        case SDLK_RETURN:
            return gui::KeyCode::Return;
        case SDLK_KP_ENTER:
            return gui::KeyCode::KeypadEnter;
        case SDLK_TAB:
            return gui::KeyCode::Tab;
        case SDLK_BACKSPACE:
            return gui::KeyCode::Backspace;
        case SDLK_DELETE:
            return gui::KeyCode::Delete;
        case SDLK_LEFT:
            return gui::KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return gui::KeyCode::RightArrow;
        case SDLK_UP:
            return gui::KeyCode::UpArrow;
        case SDLK_DOWN:
            return gui::KeyCode::DownArrow;
        case SDLK_HOME:
            return gui::KeyCode::Home;
        case SDLK_END:
            return gui::KeyCode::End;
        case SDLK_SPACE:
            return gui::KeyCode::Space;
        default:
            return std::nullopt;
    }
}

// Mouse buttons are touches -1 (left), -2 (right) and -3 (middle).
std::optional<int> MouseTouch(Uint8 button) {
    // Negative ids keep the buttons apart from fingers, which FingerId numbers from 0 upwards.
    // Other buttons give nullopt, and their events are ignored.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return -1;
        case SDL_BUTTON_RIGHT:
            return -2;
        case SDL_BUTTON_MIDDLE:
            return -3;
        default:
            return std::nullopt;
    }
}

// The software renderer draws into the window's surface, which SDL would otherwise show through
// an OpenGL texture: a GL driver loaded (without a GPU, a rasteriser with a thread per core) for
// nothing but one copy a frame. The environment's SDL_FRAMEBUFFER_ACCELERATION still decides.
void KeepSoftwareFramesOffOpenGl() {
    // SDL reads this hint when it makes the window's surface, so it has to be set before the
    // software renderer is created.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

// Splits at the first comma, so "40,50,60" leaves "50,60" as the second number and fails there.
std::optional<std::pair<int, int>> ParseSafeArea(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole piece has to be consumed: "4x" stops at the x, and an empty piece is an error
        // to from_chars, which also accepts no leading spaces or plus sign.
        if (ec != std::errc() || p != s.data() + s.size() || v < 0 || v > 2000) return std::nullopt;
        return v;
    };
    auto top = number(std::string_view(text).substr(0, comma));
    auto bottom = number(std::string_view(text).substr(comma + 1));
    if (!top || !bottom) return std::nullopt;
    return std::make_pair(*top, *bottom);
}

// When Init stops halfway, the destructor of the unfinished window tests each handle and releases
// those already made.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::unique_ptr<Window> w(new Window());
    if (!w->Init(options)) return nullptr;
    return w;
}

bool Window::Init(const WindowOptions& o) {
    options_ = o;
    // The video driver is picked during SDL_InitSubSystem, so this hint has to come first.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: no display: ") + SDL_GetError());
        return false;
    }
    // SDL reads the scale quality when a texture is created, so it is set before the canvas and
    // the image textures exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The mouse makes no finger events, but fingers still make mouse events, marked
    // SDL_TOUCH_MOUSEID. PollEvents drops the marked button and motion events, otherwise one touch
    // would press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    int w = o.designWidth, h = o.designHeight;
    SDL_Rect usable;
    if (o.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Portrait at the design aspect, as tall as the desktop allows (room for the title bar).
        int room = usable.h - 48;
        // Multiplying before dividing keeps the integer aspect: with 1040 usable rows, room is 992
        // and a 720 x 1280 design opens at 720 * 992 / 1280 = 558 wide. With 200 rows or fewer the
        // design size is kept.
        if (room > 200 && room < h) {
            w = w * room / h;
            h = room;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The hint may also come from the environment and is null when unset. A forced software driver
    // would be chosen by the first SDL_CreateRenderer below, so the OpenGL hint has to be set
    // before that call, not just before the fallback.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) KeepSoftwareFramesOffOpenGl();
    // Target textures are required because each frame is drawn into the canvas. Without a driver
    // that offers them, the software renderer is tried.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        KeepSoftwareFramesOffOpenGl();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    textures_ = std::make_unique<TextureCache>(renderer_);
    // The drawer works with the cache by reference, so the cache is made first and has to outlive
    // it.
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, *textures_);
    if (TTF_Init() == 0) {  // counted: paired with the TTF_Quit in the destructor
        ttf_ = true;
        drawer_->SetLabelFont(FontPath());
    }
    // UpdateCanvas reports failure only by leaving canvas_ null, hence the test after it.
    UpdateCanvas();
    if (!canvas_) return false;
    Log::Info(std::string("Window: ") + std::to_string(canvasW_) + "x" + std::to_string(canvasH_) + " on " +
              (info.name ? info.name : "?") + (drawer_->CustomBlend() ? "" : " (CPU blending)"));
    SDL_StartTextInput();
    return true;
}

// Order matters: the drawer uses the cache, so it goes first. Both go before the renderer, because
// destroying an SDL renderer also frees the textures made from it.
Window::~Window() {
    drawer_.reset();
    textures_.reset();
    if (ttf_) TTF_Quit();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Runs on every Present as well as on resize, and returns early while the size is unchanged. If
// creation fails, canvas_ stays null, which defeats that early return and makes the next call try
// again.
void Window::UpdateCanvas() {
    int w = options_.designWidth, h = options_.designHeight;
    if (!options_.fixedCanvas) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A zero size would be refused by SDL_CreateTexture and would divide by zero in the scaling
    // code.
    w = std::max(w, 1), h = std::max(h, 1);
    if (canvas_ && w == canvasW_ && h == canvasH_) return;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas_) {
        Log::Error(std::string("Window: cannot make the canvas: ") + SDL_GetError());
        return;
    }
    // The size is stored before PublishScreen, which reads it. A new target texture has undefined
    // contents, so LoseCanvas forces the next frame to be drawn whole.
    canvasW_ = w, canvasH_ = h;
    LoseCanvas();
    PublishScreen();
}

Rect Window::SafeArea() const {
    // The simulated notch sizes are design pixels; they scale with the canvas.
    float k = static_cast<float>(canvasH_) / options_.designHeight;
    // On a canvas 2560 high with a 1280 design, k is 2: safeTop 40 and safeBottom 20 become 80 and
    // 40, giving y = 40 and height 2440. Oversized insets end at height 0, not below.
    float top = std::round(options_.safeTop * k), bottom = std::round(options_.safeBottom * k);
    float height = std::max(0.0f, canvasH_ - top - bottom);
    return {0, bottom, static_cast<float>(canvasW_), height};
}

void Window::PublishScreen() {
    Application::SetScreen(CanvasSize(), SafeArea());
}

// Takes the smaller scale so the whole canvas fits, and centres it: a 720 x 1280 canvas in a 1080
// x 1280 output has k = 1 and starts at x = 180. The window has to be the render target, since SDL
// otherwise reports the target texture's size.
SDL_Rect Window::CanvasOnWindow() const {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float k = std::min(static_cast<float>(ow) / canvasW_, static_cast<float>(oh) / canvasH_);
    int w = static_cast<int>(std::lround(canvasW_ * k)), h = static_cast<int>(std::lround(canvasH_ * k));
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}

// Goes from window units to output pixels (they differ on high-DPI displays), then to canvas
// pixels, then flips y. With a 360 x 640 window and a 720 x 1280 output and canvas, (90, 160)
// becomes (180, 320) and then (180, 960). Points on the bars beside the canvas are still returned,
// with coordinates outside it.
std::optional<Vector2> Window::ToScreen(float wx, float wy) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float px = wx * ow / std::max(ww, 1), py = wy * oh / std::max(wh, 1);
    SDL_Rect dst = CanvasOnWindow();
    if (dst.w <= 0 || dst.h <= 0) return std::nullopt;
    float cx = (px - dst.x) * canvasW_ / dst.w, cy = (py - dst.y) * canvasH_ / dst.h;
    return Vector2{cx, canvasH_ - cy};
}

// Gives a new finger the smallest id not in use: with 0 and 1 held the next gets 2, and once 0
// lifts the next gets 0 again. An unknown finger without `allocate` yields -100, which the caller
// rejects as negative.
int Window::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -100;
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, i] : fingers_) taken |= i == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::SendEvent(ApplicationEvent::Pause);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::SendEvent(ApplicationEvent::Resume);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::SendEvent(ApplicationEvent::Focus);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::SendEvent(ApplicationEvent::Unfocus);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // minimised_ pairs the events: repeated minimising sends one Pause, and
                        // maximising a window that was not minimised sends no Resume.
                        if (!minimised_) Application::SendEvent(ApplicationEvent::Pause);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimised_) Application::SendEvent(ApplicationEvent::Resume);
                        minimised_ = false;
                        presented_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Cleared here as well because UpdateCanvas returns early when the canvas
                        // size is fixed, yet the copy has to be placed again in the new window
                        // size.
                        presented_ = false;
                        UpdateCanvas();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        presented_ = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
                auto id = MouseTouch(e.button.button);
                auto p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (!id || !p) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    gui::Input::Press(*id, *p);
                else
                    gui::Input::Release(*id, *p);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                auto p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (!p) break;
                // The left touch moves even with no button down, which gives hovering; the other
                // two move only while their button is held.
                gui::Input::Move(-1, *p);
                if (e.motion.state & SDL_BUTTON_RMASK) gui::Input::Move(-2, *p);
                if (e.motion.state & SDL_BUTTON_MMASK) gui::Input::Move(-3, *p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                // The position is asked from SDL's mouse state, as only the scroll amount is taken
                // from the event.
                SDL_GetMouseState(&mx, &my);
                if (auto p = ToScreen(static_cast<float>(mx), static_cast<float>(my)))
                    gui::Input::Scroll(*p, e.wheel.preciseY);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Finger positions are fractions of the window, 0 to 1, so they are scaled to
                // window units before ToScreen.
                auto p = ToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
                int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (!p || id < 0) break;
                if (e.type == SDL_FINGERDOWN)
                    gui::Input::Press(id, *p);
                else if (e.type == SDL_FINGERMOTION)
                    gui::Input::Move(id, *p);
                else {
                    gui::Input::Release(id, *p);
                    // Forgotten only after the release has been sent, which frees the id for the
                    // next finger.
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so holding a key gives a single KeyDown.
                if (e.key.repeat) break;
                if (auto k = KeyOf(e.key.keysym.sym)) gui::Input::KeyDown(*k);
                break;
            case SDL_KEYUP:
                if (auto k = KeyOf(e.key.keysym.sym)) gui::Input::KeyUp(*k);
                break;
            case SDL_TEXTINPUT:
                gui::Input::TypeText(e.text.text);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                LoseCanvas();
                break;
            default:
                break;
        }
    }
}

// Draws into the canvas with y downwards, so the bottom-left safe area is turned over first. The
// home bar is translucent: it has to follow a fresh background fill under the same clip, or
// repeated drawing would make it more opaque.
void Window::DrawNotch() {
    Rect safe = SafeArea();
    float top = canvasH_ - safe.yMax(), bottom = safe.y;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (top > 0) {
        // A notch in the middle of the top band, the way a phone's camera cut-out sits.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_FRect notch{canvasW_ * 0.28f, 0, canvasW_ * 0.44f, top * 0.8f};
        SDL_RenderFillRectF(renderer_, &notch);
    }
    if (bottom > 0) {
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 160);
        // Below a 25-pixel band the bar stays at 3 pixels; a band of 40 gives 4.8.
        float bar = std::max(3.0f, bottom * 0.12f);
        SDL_FRect home{canvasW_ * 0.33f, canvasH_ - bottom / 2 - bar / 2, canvasW_ * 0.34f, bar};
        SDL_RenderFillRectF(renderer_, &home);
    }
}

void Window::Present(const gui::DrawList* list) {
    UpdateCanvas();
    const uint64_t picture = list ? list->Fingerprint() : 0;
    // No list counts as picture 0, while an empty canvasShows_ differs from every value, 0
    // included, and so forces a redraw.
    const bool redraw = canvasShows_ != picture;
    // With the same picture but presented_ false, drawing is skipped and only the copy to the
    // window below runs.
    if (!redraw && presented_) {
        ++stats_.kept;
        return;
    }
    if (redraw) {
        // Only the part of the canvas that changes is drawn again; the rest keeps its pixels.
        SDL_SetRenderTarget(renderer_, canvas_);
        SDL_Rect area{0, 0, canvasW_, canvasH_};
        // canvasShows_ is tested for holding a value, not for being non-zero. Without a known
        // picture there is nothing to compare against, so the area stays the whole canvas.
        if (list && canvasShows_)
            area = drawer_->Damage(*list, canvasW_, canvasH_);
        else
            drawer_->Forget();
        // The area can be empty although the fingerprint changed; the canvas then already looks
        // right, and only the fingerprint is updated.
        if (area.w > 0 && area.h > 0) {
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 16, 20, 28, 255);
            // Old pixels are covered first, since translucent shapes would otherwise blend with
            // the previous frame.
            SDL_RenderFillRect(renderer_, &area);
            if (list) drawer_->Draw(*list, canvasW_, canvasH_, &area);
            DrawNotch();
            SDL_RenderSetClipRect(renderer_, nullptr);
            stats_.pixels += static_cast<long>(area.w) * area.h;
        }
        canvasShows_ = picture;
    }
    // Back to the window before CanvasOnWindow, which needs the window's output size and not the
    // canvas's.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Presenting leaves the back buffer undefined, so the whole window is cleared each time; this
    // also paints the black bars around the canvas.
    SDL_RenderClear(renderer_);
    SDL_Rect dst = CanvasOnWindow();
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    presented_ = true;
    ++stats_.drawn;
}

// Call whenever the canvas's pixels can no longer be relied on. The drawer is told too, because
// Damage measures against the list drawn before.
void Window::LoseCanvas() {
    canvasShows_.reset();
    presented_ = false;
    if (drawer_) drawer_->Forget();
}

Window::Stats Window::FrameStats() const {
    Stats s = stats_;
    // The drawer keeps this count, so it is filled into the copy; the member's own uploads field
    // stays 0.
    s.uploads = drawer_->Uploads();
    return s;
}

// Saves what the last Present left on the canvas, at canvas size and without the bars, so the
// window may be hidden.
bool Window::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> px(static_cast<size_t>(canvasW_) * canvasH_ * 4);
    SDL_SetRenderTarget(renderer_, canvas_);
    bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), canvasW_ * 4) == 0;
    // Restored before the result is checked, so a failed read also leaves the window as the
    // target.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) {
        Log::Error(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The canvas is opaque; keep the file so.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    // The surface borrows px without copying it, so the vector has to live until SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), canvasW_, canvasH_, 32, canvasW_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    std::error_code ec;
    std::filesystem::path target(path);
    // An error here is not checked at once: if the folder is really missing, saving the file fails
    // next and is reported.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written beside the target and then renamed, so a failed save leaves an earlier picture in
    // place.
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        Log::Error("Screenshot: cannot write " + path + ": " +
                   (ok ? ec.message() : std::string(IMG_GetError())));
        // Comes after the message is logged, because remove overwrites ec.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    Log::Info("Screenshot: " + path + " (" + std::to_string(canvasW_) + "x" + std::to_string(canvasH_) + ")");
    return true;
}

}  // namespace engine::sdl
