#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/FontMetrics.h"

namespace engine::sdl {

// The text metrics' glyph pages as textures: white, with the page's coverage as alpha. A texture
// holds only the rows glyphs have reached (it grows in steps as the page fills), and a new glyph
// uploads only the rows from the one it was packed into; nothing is kept on the CPU beyond the
// metric's own coverage bytes.
class GlyphPageTextures {
public:
    explicit GlyphPageTextures(SDL_Renderer* renderer);
    ~GlyphPageTextures();
    GlyphPageTextures(const GlyphPageTextures&) = delete;
    GlyphPageTextures& operator=(const GlyphPageTextures&) = delete;

    // Text metrics whose pages labels draw from, besides the default metric (always asked); held
    // weakly.
    void AddFont(std::shared_ptr<gui::FontMetrics> font);

    struct Texture {
        SDL_Texture* texture = nullptr;
        // Glyph coordinates are fractions of the whole square page; the texture is shorter, so
        // a vertical texture coordinate (downwards) is multiplied by this.
        float vScale = 1;
    };
    // The texture of page `name` ("font/<font>/<size>"), brought up to the page's latest glyphs;
    // null when no metric has that page (yet).
    const Texture* Get(const std::string& name);
    // Textures made or updated so far.
    long Uploads() const { return uploads_; }

private:
    struct Slot {
        const gui::FontMetrics* metric = nullptr;  // whose page it is
        Texture out;
        int rows = 0;     // rows the texture has
        int openRow = 0;  // first row that may have changed since the last upload
        uint64_t version = 0;
        bool failed = false;  // no texture could be made: asked no more
    };
    void UploadRows(Slot& slot, const uint8_t* coverage, int width, int rowsWithGlyphs, int from);

    SDL_Renderer* r_;
    std::vector<std::weak_ptr<gui::FontMetrics>> fonts_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::vector<uint8_t> rgba_;  // rows being uploaded
    long uploads_ = 0;
};

}  // namespace engine::sdl
