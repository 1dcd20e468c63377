#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/FontMetrics.h"
#include "engine/gui/GuiMath.h"

namespace gui {

// UTF-8 to code points; a malformed byte becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// A character of a label's text with the colour its markup gave it.
struct StyledChar {
    char32_t ch = 0;
    Color color{};
    bool colored = false;  // false: drawn in the label's own colour
};

// Inline markup: "[rrggbb]" and "[rrggbbaa]" push a colour, "[-]" pops it; the style tags
// [b] [i] [u] [s] [sub] [sup] [c] [url=...] and their closing forms are removed. With
// `encoding` off every character is kept as written, brackets included.
std::vector<StyledChar> ParseMarkup(std::u32string_view text, bool encoding);
// The text with its markup removed.
std::string StripMarkup(std::string_view text);

struct TextStyle {
    FontMetrics* font = nullptr;
    int size = 16;
    float spacingX = 0;
    float spacingY = 0;
    bool encoding = true;
    int maxLines = 0;     // 0: no limit
    float maxWidth = 0;   // 0: lines break only at '\n'
    float maxHeight = 0;  // 0: no limit
};

struct LaidGlyph {
    char32_t ch = 0;
    float x = 0;  // pen position from the line's start
    int line = 0;
    Color color{};
    bool colored = false;
    GlyphInfo info;
};

struct TextLine {
    size_t begin = 0, end = 0;  // glyph range
    float width = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // lines x line height + gaps x spacingY
    float lineHeight = 0;
    float ascent = 0;
    bool fits = true;          // false when lines were cut by maxLines or maxHeight
    std::string Text() const;  // the placed characters, lines joined by '\n'
};

// Breaks text into lines: at '\n', and when maxWidth is set, after the last blank that keeps the
// line within it, or between East Asian wide characters, or inside a word longer than a line.
// Blanks at a wrapped line's end take no width.
TextLayoutResult LayoutText(std::u32string_view text, const TextStyle& style);

}  // namespace gui
