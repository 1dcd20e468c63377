#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlyphPageTextures.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/gui/DrawList.h"
#include "engine/gui/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// Draws a frame's draw list onto the renderer's current target with SDL_RenderGeometry: textured
// triangles with vertex colours, straight or premultiplied alpha, texture-mask clipping (the
// call is drawn to a scratch target, multiplied by the mask's alpha, then composited), and the
// names of missing sprites over their tinted boxes. Soft and polygon clipping arrive already
// cut on the CPU by the widget package. Where the renderer has no custom blend modes (the
// software renderer), premultiplied textures are straightened and masks are applied on the CPU,
// so both paths give the same picture.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, TextureCache& textures);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws `list` onto the current target, `width` x `height` pixels; list positions are scaled
    // when the list was built for another screen size. With `clip`, only that part of the target
    // is drawn (calls that miss it are skipped), and the list is remembered as what the target
    // shows.
    void Draw(const gui::DrawList& list, int width, int height, const SDL_Rect* clip = nullptr);
    // The part of the target that drawing `list` would change, against the list drawn last onto a
    // target of this size: the places of the calls that differ (position by position, both the
    // old call's and the new one's). The whole target when there is nothing to compare with.
    SDL_Rect Damage(const gui::DrawList& list, int width, int height);
    // The target no longer shows the last list drawn (it was cleared or drawn over).
    void Forget() { shown_.clear(); }
    bool CustomBlend() const { return custom_; }
    // Font file for the names written over missing sprites (optional), opened when the first
    // name is written: a face of the game's font costs megabytes, and most frames miss nothing.
    void SetLabelFont(std::string path) { fontPath_ = std::move(path); }
    // Text metrics whose glyph pages labels draw from, besides the default metric (which is
    // always asked); held weakly.
    void AddFont(std::shared_ptr<gui::FontMetrics> font) { glyphs_.AddFont(std::move(font)); }
    // Textures made or updated so far (images and glyph pages).
    long Uploads() const { return textures_.Uploads() + glyphs_.Uploads(); }

private:
    void DrawCall(const gui::DrawCall& call);
    void DrawMasked(const gui::DrawCall& call, SDL_Texture* texture);
    void MaskOnCpu(const gui::DrawCall& call, SDL_Texture* target, const SDL_Rect& box);
    void DrawName(const std::string& name, const SDL_FRect& box);
    void Convert(const gui::DrawCall& call, bool unpremultiply, float vScale);
    void TurnQuadDiagonals();
    SDL_FPoint ToCanvasF(gui::Vector2 p) const;
    SDL_Rect Bounds() const;
    void Scale(const gui::DrawList& list, int width, int height);
    SDL_Rect Reach(const gui::DrawCall& call) const;
    void BackTo(SDL_Texture* target);
    bool EnsureScratch();
    void WarnOnce(const std::string& key, const std::string& text);

    SDL_Renderer* r_;
    TextureCache& textures_;
    GlyphPageTextures glyphs_;
    std::string fontPath_;
    TTF_Font* font_ = nullptr;
    bool fontOpened_ = false;
    bool custom_ = false;
    SDL_BlendMode premultiplied_ = SDL_BLENDMODE_BLEND;
    SDL_BlendMode multiplyAlpha_ = SDL_BLENDMODE_BLEND;
    int width_ = 0, height_ = 0;
    float sx_ = 1, sy_ = 1;  // list units to canvas pixels
    SDL_Texture* scratch_ = nullptr;
    SDL_Texture* upload_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::map<std::string, SDL_Texture*> names_;
    // What the target shows: each call's fingerprint and the part of the target it reaches.
    struct Shown {
        uint64_t print = 0;
        SDL_Rect reach{};
    };
    std::vector<Shown> shown_;
    int shownW_ = 0, shownH_ = 0;
    gui::Vector2 shownScreen_;
    std::optional<SDL_Rect> clip_;
    std::set<std::string> warned_;
};

}  // namespace engine::sdl
