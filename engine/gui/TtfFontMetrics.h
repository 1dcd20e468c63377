#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/FontMetrics.h"

namespace gui {

// Text measurement with SDL2_ttf. It needs no display, so the headless client lays text out
// exactly as the window does. Glyph images are rasterised on first use into one coverage page
// per font size; the window backend uploads a page when its version changes.
class TtfFontMetrics : public FontMetrics {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

    explicit TtfFontMetrics(std::string path = kDefaultFont, int faceIndex = 0);
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    // False when the font could not be opened (every glyph then measures 0).
    bool Ok() const;
    const std::string& Error() const;

    std::string Name() const override;
    float LineHeight(int size) override;
    float Ascent(int size) override;
    bool Glyph(char32_t ch, int size, GlyphInfo& out) override;
    float Kerning(char32_t previous, char32_t ch, int size) override;
    // "font/<name>/<size>": the page the glyphs of that size are drawn from.
    std::string Texture(int size) override;

    // A glyph page: one byte of coverage per pixel, rows from the top. The page is `width` pixels
    // square as far as glyph coordinates go, but holds only the `height` rows that glyphs have
    // reached so far; rows from `openRow` down may still receive glyphs.
    struct Page {
        const uint8_t* coverage = nullptr;
        int width = 0;
        int height = 0;
        int openRow = 0;
        uint64_t version = 0;  // grows with every glyph added
    };
    bool GetPage(const std::string& texture, Page& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gui
