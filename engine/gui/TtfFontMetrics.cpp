/*
 * Measures and rasterises glyphs through one SDL_ttf face and keeps the results per point size.
 * Glyph looks a character up in the size's cache; on a miss it renders it, packs its coverage into
 * the size's page and stores the quad and texture coordinates. GetPage then hands out that page by
 * its texture name. The measuring calls go through Get, which creates a size on demand, while
 * GetPage creates nothing. SDL_ttf itself is started for the first user and shut down after the
 * last.
 */
#include "engine/gui/TtfFontMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace gui {

namespace {
std::mutex g_ttfMutex;
int g_ttfUsers = 0;

bool AcquireTtf(std::string& error) {
    std::lock_guard lock(g_ttfMutex);
    if (g_ttfUsers == 0 && TTF_Init() != 0) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return false;
    }
    // Counted only after a successful TTF_Init, so a failed start leaves the count at 0 and the
    // next instance tries again.
    ++g_ttfUsers;
    return true;
}

void ReleaseTtf() {
    std::lock_guard lock(g_ttfMutex);
    if (--g_ttfUsers == 0) TTF_Quit();
}
}  // namespace

struct TtfFontMetrics::Impl {
    struct Size {
        bool ok = false;
        int points = 0;
        float lineSkip = 0, ascent = 0;
        int side = 0;               // the page is side x side
        std::vector<uint8_t> page;  // the rows glyphs have reached, grown as they are packed
        int cursorX = 0, cursorY = 0, rowHeight = 0;
        bool full = false;
        uint64_t version = 0;
        std::unordered_map<char32_t, GlyphInfo> glyphs;
        std::unordered_map<char32_t, bool> provided;
        std::unordered_map<uint64_t, float> kerning;  // by (previous << 21 | ch)
    };

    std::string path;
    int face = 0;
    std::string name;
    std::string pagePrefix;  // "font/<name>/"
    std::string error;
    bool ttf = false;
    bool ok = false;
    // One face serves every size: a face of a large font costs megabytes of its own (a CJK one
    // about eight), so a face per size would cost tens of them. What a size needs from it more
    // than once is kept per size, so the face changes size only for new glyphs and pairs.
    TTF_Font* font = nullptr;
    int fontPoints = 0;
    std::map<int, Size> sizes;

    bool Use(int points) {
        // The face holds one size at a time, so any call that depends on size must come through
        // here first.
        if (points == fontPoints) return true;
        if (TTF_SetFontSize(font, points) != 0) {
            engine::Log::Error("font " + path + " at size " + std::to_string(points) + ": " + TTF_GetError());
            return false;
        }
        fontPoints = points;
        return true;
    }

    // Returns null for a size that could not be set up. Its entry stays in the map with ok false,
    // so later calls fail at once without another attempt. Map nodes do not move, so a returned
    // pointer stays valid while other sizes are added.
    Size* Get(int size) {
        size = std::clamp(size, 1, 512);
        auto it = sizes.find(size);
        if (it != sizes.end()) return it->second.ok ? &it->second : nullptr;
        Size& s = sizes[size];
        if (!ok || !Use(size)) return nullptr;
        s.ok = true;
        s.points = size;
        s.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
        s.ascent = static_cast<float>(TTF_FontAscent(font));
        // Room for about 40 x 40 glyphs, rounded up to a multiple of 64 and capped at 4096: size
        // 20 gives 800, then 832.
        s.side = std::min(4096, ((size * 40 + 63) / 64) * 64);
        return &s;
    }

    // Copies a rendered glyph into the size's page; false when the page is full.
    bool Pack(Size& s, SDL_Surface* glyph, int& px, int& py) {
        int w = glyph->w, h = glyph->h;
        // One pixel of padding on both sides must fit too. A glyph this large could not fit even
        // on an empty page.
        if (w + 2 > s.side || h + 2 > s.side) return false;
        // Glyphs are laid left to right in rows. When the width runs out, the next row starts
        // below the tallest glyph of this one, plus a pixel of padding.
        if (s.cursorX + w + 1 > s.side) {
            s.cursorX = 0;
            s.cursorY += s.rowHeight + 1;
            s.rowHeight = 0;
        }
        if (s.cursorY + h + 1 > s.side) return false;
        px = s.cursorX + 1;
        py = s.cursorY + 1;
        // Rows down to the glyph's padding; a page only ever uses as much memory as its glyphs.
        const size_t rows = static_cast<size_t>(std::min(s.side, py + h + 1));
        if (s.page.size() < rows * s.side) {
            // Capacity at least doubles when it runs out, up to the whole page, so adding rows
            // does not copy the page each time. New rows are zeroed, which keeps the padding
            // empty.
            const size_t whole = static_cast<size_t>(s.side) * s.side;
            if (s.page.capacity() < rows * s.side)
                s.page.reserve(std::min(whole, std::max(rows * s.side, 2 * s.page.capacity())));
            s.page.resize(rows * s.side, 0);
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return false;
        SDL_LockSurface(rgba);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            uint8_t* dst = s.page.data() + static_cast<size_t>(py + y) * s.side + px;
            // RGBA32 puts alpha in the fourth byte on either endianness. The glyph is drawn in
            // white, so alpha alone carries its coverage.
            for (int x = 0; x < w; ++x) dst[x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        s.cursorX += w + 1;
        s.rowHeight = std::max(s.rowHeight, h);
        ++s.version;
        return true;
    }
};

TtfFontMetrics::TtfFontMetrics(std::string path, int faceIndex) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->face = faceIndex;
    size_t slash = impl_->path.find_last_of('/');
    impl_->name = impl_->path.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = impl_->name.find_last_of('.');
    if (dot != std::string::npos) impl_->name.resize(dot);
    impl_->pagePrefix = "font/" + impl_->name + "/";
    // Remembered separately from ok: when the font fails to open, the destructor must still give
    // back this use of SDL_ttf.
    impl_->ttf = AcquireTtf(impl_->error);
    if (!impl_->ttf) {
        engine::Log::Error(impl_->error);
        return;
    }
    impl_->font = TTF_OpenFontIndex(impl_->path.c_str(), 16, faceIndex);
    if (!impl_->font) {
        impl_->error = "cannot open font " + impl_->path + ": " + TTF_GetError();
        engine::Log::Error(impl_->error);
        return;
    }
    // Matches the size passed to TTF_OpenFontIndex, so Use(16) has nothing to change at first.
    impl_->fontPoints = 16;
    impl_->ok = true;
}

TtfFontMetrics::~TtfFontMetrics() {
    // The font has to be closed before ReleaseTtf, which may call TTF_Quit.
    if (impl_->font) TTF_CloseFont(impl_->font);
    if (impl_->ttf) ReleaseTtf();
}

bool TtfFontMetrics::Ok() const {
    return impl_->ok;
}
const std::string& TtfFontMetrics::Error() const {
    return impl_->error;
}
std::string TtfFontMetrics::Name() const {
    return impl_->name;
}

float TtfFontMetrics::LineHeight(int size) {
    Impl::Size* s = impl_->Get(size);
    return s ? s->lineSkip : static_cast<float>(size);
}

float TtfFontMetrics::Ascent(int size) {
    Impl::Size* s = impl_->Get(size);
    // Without a usable size, text still gets a plausible line: LineHeight falls back to the size
    // itself and this to three quarters of it.
    return s ? s->ascent : 0.75f * static_cast<float>(size);
}

std::string TtfFontMetrics::Texture(int size) {
    return impl_->pagePrefix + std::to_string(size);
}

// Returns whether the font has the character itself. When it returns false, `out` may still hold a
// substitute glyph that can be drawn.
bool TtfFontMetrics::Glyph(char32_t ch, int size, GlyphInfo& out) {
    out = {};
    Impl::Size* s = impl_->Get(size);
    if (!s) return false;
    auto it = s->glyphs.find(ch);
    if (it != s->glyphs.end()) {
        out = it->second;
        return s->provided[ch];
    }
    TTF_Font* font = impl_->font;
    bool provided = TTF_GlyphIsProvided32(font, ch) != 0;
    // Falls back to the replacement character U+FFFD, or to a question mark when the font lacks
    // that as well.
    char32_t draw = provided ? ch : (TTF_GlyphIsProvided32(font, 0xFFFD) ? 0xFFFD : U'?');
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (impl_->Use(s->points) && TTF_GlyphMetrics32(font, draw, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        GlyphInfo g;
        g.advance = static_cast<float>(advance);
        // Blank characters keep their advance but take no space on the page and stay invisible.
        bool blank = draw == U' ' || draw == U'\t' || draw == 0x3000 || draw == 0xA0 || maxx <= minx;
        if (!blank) {
            SDL_Color white{255, 255, 255, 255};
            SDL_Surface* img = TTF_RenderGlyph32_Blended(font, draw, white);
            int px = 0, py = 0;
            if (img && !s->full && impl_->Pack(*s, img, px, py)) {
                float ascent = s->ascent;
                float side = static_cast<float>(s->side);
                // The quad is as large as the rendered image, with its lower y at ascent minus
                // image height. It starts left of the pen only when the glyph's minx is negative.
                g.x0 = static_cast<float>(std::min(0, minx));
                g.x1 = g.x0 + static_cast<float>(img->w);
                g.y1 = ascent;
                g.y0 = ascent - static_cast<float>(img->h);
                g.u0 = static_cast<float>(px) / side;
                g.u1 = static_cast<float>(px + img->w) / side;
                // Page rows run from the top while v runs from the bottom, hence the flip: on a
                // page of side 640, row 160 becomes v 0.75.
                g.v1 = 1.0f - static_cast<float>(py) / side;
                g.v0 = 1.0f - static_cast<float>(py + img->h) / side;
                g.visible = true;
            } else if (img && !s->full) {
                // Set at the first glyph that cannot be packed, so the warning is logged once per
                // size. Later new glyphs are still measured, but not packed.
                s->full = true;
                engine::Log::Warning("font " + impl_->name + " size " + std::to_string(size) +
                                     ": glyph page is full; further new glyphs are not drawn");
            }
            if (img) SDL_FreeSurface(img);
        }
        out = g;
    }
    // Stored even when metrics or drawing failed, so the same character is not tried again on
    // every call.
    s->glyphs[ch] = out;
    s->provided[ch] = provided;
    return provided;
}

float TtfFontMetrics::Kerning(char32_t previous, char32_t ch, int size) {
    Impl::Size* s = impl_->Get(size);
    if (!s) return 0;
    // Code points go up to 0x10FFFF and fit in 21 bits, so the two halves of the key cannot
    // overlap.
    const uint64_t pair = (static_cast<uint64_t>(previous) << 21) | ch;
    if (auto it = s->kerning.find(pair); it != s->kerning.end()) return it->second;
    float k = impl_->Use(s->points)
                  ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(impl_->font, previous, ch))
                  : 0;
    s->kerning.emplace(pair, k);
    return k;
}

// The coverage pointer refers to the size's own buffer, which a later Glyph call may reallocate;
// use or copy it before asking for new glyphs. Returns false for another font's texture name, and
// for a size that has no packed glyph yet.
bool TtfFontMetrics::GetPage(const std::string& texture, Page& out) const {
    const std::string& prefix = impl_->pagePrefix;
    if (texture.compare(0, prefix.size(), prefix) != 0) return false;
    int size = std::atoi(texture.c_str() + prefix.size());
    auto it = impl_->sizes.find(size);
    if (it == impl_->sizes.end() || it->second.page.empty()) return false;
    const Impl::Size& s = it->second;
    out = {s.page.data(), s.side, static_cast<int>(s.page.size() / static_cast<size_t>(s.side)), s.cursorY,
           s.version};
    return true;
}

}  // namespace gui
