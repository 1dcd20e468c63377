#include "engine/backend/sdl/GlyphPageTextures.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/gui/TtfFontMetrics.h"

namespace engine::sdl {

namespace {

// A texture grows by this many rows at a time, so a page that fills row by row is made again only
// every few rows of glyphs.
constexpr int kRowStep = 128;

}  // namespace

GlyphPageTextures::GlyphPageTextures(SDL_Renderer* renderer) : r_(renderer) {}

GlyphPageTextures::~GlyphPageTextures() {
    for (auto& [name, slot] : slots_)
        if (slot.out.texture) SDL_DestroyTexture(slot.out.texture);
}

void GlyphPageTextures::AddFont(std::shared_ptr<gui::FontMetrics> font) {
    if (font) fonts_.push_back(font);
}

const GlyphPageTextures::Texture* GlyphPageTextures::Get(const std::string& name) {
    gui::TtfFontMetrics::Page page;
    const gui::FontMetrics* metric = nullptr;
    auto find = [&](gui::FontMetrics* f) {
        auto* ttf = dynamic_cast<gui::TtfFontMetrics*>(f);
        if (!ttf || !ttf->GetPage(name, page) || !page.coverage) return false;
        metric = f;
        return true;
    };
    bool found = find(gui::FontMetrics::Default().get());
    for (auto it = fonts_.begin(); !found && it != fonts_.end();) {
        if (auto f = it->lock()) {
            found = find(f.get());
            ++it;
        } else {
            it = fonts_.erase(it);
        }
    }
    if (!found) return nullptr;
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(name, Slot{}).first;
    Slot& slot = it->second;
    // A page of another metric under the same name (the default replaced) starts afresh.
    const bool same = slot.metric == metric;
    if (same && slot.failed) return nullptr;
    if (same && slot.out.texture && slot.version == page.version) return &slot.out;

    int from = slot.openRow;
    if (!same || !slot.out.texture || page.height > slot.rows) {
        if (slot.out.texture) SDL_DestroyTexture(slot.out.texture);
        slot = Slot{};
        slot.metric = metric;
        slot.rows = std::min(page.width, (page.height + kRowStep - 1) / kRowStep * kRowStep);
        slot.out.texture =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width, slot.rows);
        if (!slot.out.texture) {
            Log::Warning("Renderer: cannot make the glyph page '" + name + "': " + SDL_GetError());
            slot.failed = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(slot.out.texture, SDL_BLENDMODE_BLEND);
        slot.out.vScale = static_cast<float>(page.width) / static_cast<float>(slot.rows);
        from = 0;
    }
    UploadRows(slot, page.coverage, page.width, page.height, from);
    slot.version = page.version;
    slot.openRow = page.openRow;
    return &slot.out;
}

// Rows [from, slot.rows) of the texture: the page's coverage where it has rows, clear below.
void GlyphPageTextures::UploadRows(Slot& slot, const uint8_t* coverage, int width, int rowsWithGlyphs,
                                   int from) {
    from = std::clamp(from, 0, slot.rows);
    const int to = from == 0 ? slot.rows : std::min(slot.rows, rowsWithGlyphs);
    if (to <= from) return;
    rgba_.assign(static_cast<size_t>(to - from) * width * 4, 0);
    for (int y = from; y < std::min(to, rowsWithGlyphs); ++y) {
        uint8_t* row = rgba_.data() + static_cast<size_t>(y - from) * width * 4;
        const uint8_t* cov = coverage + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = cov[x];
        }
    }
    // Rows below the glyphs stay clear but white, so that filtering at a glyph's edge stays white.
    for (int y = std::max(from, rowsWithGlyphs); y < to; ++y) {
        uint8_t* row = rgba_.data() + static_cast<size_t>(y - from) * width * 4;
        for (int x = 0; x < width; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_Rect rect{0, from, width, to - from};
    SDL_UpdateTexture(slot.out.texture, &rect, rgba_.data(), width * 4);
    ++uploads_;
}

}  // namespace engine::sdl
