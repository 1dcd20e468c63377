/*
 * Turns text into positioned glyphs: UTF-8 is decoded to code points, markup becomes a colour on
 * each character, and LayoutText places the characters and breaks them into lines. LayoutText
 * takes code points, so its caller decodes first, but it parses the markup itself. The glyphs sit
 * in one flat array and each line is an index range into it, so trimming or rewrapping must keep
 * both in step.
 */
#include "engine/gui/TextLayout.h"

#include <cmath>

namespace gui {

// The lead byte tells how many continuation bytes follow, and each adds six bits. E2 82 AC starts
// as 2, becomes 0x82, then 0x20AC, the euro sign.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The whole sequence must lie inside the string, or the loop below would read past its
        // end.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Surrogates and values above 0x10FFFF are not valid code points, so they count as
        // malformed.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so a good character right after a broken sequence is still
            // found. A text ending in E2 82 gives two U+FFFD, one for each byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {
int Hex(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Writes `out` only on success. Six digits leave alpha at 1: "ff8000" gives 1, about 0.502, 0 and
// 1.
bool ParseHexColor(std::u32string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = Hex(s[i * 2]), lo = Hex(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool IsStyleTag(std::u32string_view tag) {
    static const char32_t* tags[] = {U"b",   U"/b",   U"i",   U"/i",   U"u", U"/u", U"s",   U"/s",
                                     U"sub", U"/sub", U"sup", U"/sup", U"c", U"/c", U"/url"};
    for (auto* t : tags)
        if (tag == t) return true;
    // "url=" with nothing after it is not a tag and stays in the text.
    return tag.size() > 4 && tag.substr(0, 4) == U"url=";
}

// The wide space U+3000 and the no-break space U+00A0 count as blanks too, so a line may also
// break after them.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}
}  // namespace

// Keeps a stack of colours and gives each character the top one: "[ff0000]a[-]b" yields a red a
// and an uncoloured b. A bracket that opens no known tag is kept as text.
std::vector<StyledChar> ParseMarkup(std::u32string_view text, bool encoding) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<Color> stack;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (encoding && c == U'[') {
            size_t close = text.find(U']', i + 1);
            if (close != std::u32string_view::npos) {
                std::u32string_view tag = text.substr(i + 1, close - i - 1);
                Color col;
                if (tag == U"-") {
                    // A surplus "[-]" changes no colour but is still removed.
                    if (!stack.empty()) stack.pop_back();
                    // The loop's own increment then steps past the closing bracket.
                    i = close;
                    continue;
                }
                if (ParseHexColor(tag, col)) {
                    stack.push_back(col);
                    i = close;
                    continue;
                }
                if (IsStyleTag(tag)) {
                    i = close;
                    continue;
                }
            }
        }
        StyledChar sc;
        sc.ch = c;
        if (!stack.empty()) {
            sc.color = stack.back();
            sc.colored = true;
        }
        out.push_back(sc);
    }
    return out;
}

// Goes through decoding and encoding, so malformed bytes come out as U+FFFD.
std::string StripMarkup(std::string_view text) {
    std::u32string plain;
    for (auto& c : ParseMarkup(DecodeUtf8(text), true)) plain.push_back(c.ch);
    return EncodeUtf8(plain);
}

// Wrapped lines are joined by '\n' just like real line breaks, and blanks trimmed at a wrap are
// gone.
std::string TextLayoutResult::Text() const {
    std::u32string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l) out.push_back(U'\n');
        for (size_t g = lines[l].begin; g < lines[l].end; ++g) out.push_back(glyphs[g].ch);
    }
    return EncodeUtf8(out);
}

// Places characters one by one and wraps when one would pass maxWidth. Without a font or a
// positive size the result is empty with `fits` still true; an empty text also gives no lines, but
// has the line height and ascent filled in.
TextLayoutResult LayoutText(std::u32string_view text, const TextStyle& style) {
    TextLayoutResult r;
    if (!style.font || style.size <= 0) return r;
    FontMetrics& font = *style.font;
    r.lineHeight = font.LineHeight(style.size);
    r.ascent = font.Ascent(style.size);
    std::vector<StyledChar> chars = ParseMarkup(text, style.encoding);
    if (chars.empty()) return r;

    // Spacing falls only between lines: 3 lines of 20 with spacing 4 need 68. The small margin
    // absorbs float rounding.
    auto lineAllowed = [&](int count) {
        if (style.maxLines > 0 && count > style.maxLines) return false;
        if (style.maxHeight > 0) {
            float h =
                static_cast<float>(count) * r.lineHeight + static_cast<float>(count - 1) * style.spacingY;
            if (h > style.maxHeight + 0.001f) return false;
        }
        return true;
    };
    // Takes the right edge of the furthest non-blank glyph, so trailing blanks add nothing while
    // blanks between words count through the positions after them.
    auto widthOf = [&](size_t begin, size_t end) {
        float w = 0;
        for (size_t g = begin; g < end; ++g)
            if (!IsBlank(r.glyphs[g].ch)) w = std::max(w, r.glyphs[g].x + r.glyphs[g].info.advance);
        return w;
    };

    if (!lineAllowed(1)) {
        r.fits = false;
        return r;
    }
    size_t lineStart = 0;
    float pen = 0;
    size_t breakAt = 0;  // glyph index where the current line may be cut (0: none yet)
    bool stopped = false;

    auto finishLine = [&](size_t end) {
        size_t e = end;
        r.lines.push_back({lineStart, e, widthOf(lineStart, e)});
    };
    // Only asks whether another line is allowed. The finished line must already be in r.lines, and
    // the caller resets lineStart, pen and breakAt.
    auto newLine = [&]() -> bool {
        int next = static_cast<int>(r.lines.size()) + 1;
        if (!lineAllowed(next)) {
            r.fits = false;
            return false;
        }
        return true;
    };

    for (size_t i = 0; i < chars.size() && !stopped; ++i) {
        const StyledChar& sc = chars[i];
        // Dropped, so "\r\n" acts as one line break.
        if (sc.ch == U'\r') continue;
        if (sc.ch == U'\n') {
            finishLine(r.glyphs.size());
            if (!newLine()) {
                stopped = true;
                break;
            }
            lineStart = r.glyphs.size();
            pen = 0;
            breakAt = 0;
            continue;
        }
        LaidGlyph g;
        g.ch = sc.ch;
        g.color = sc.color;
        g.colored = sc.colored;
        font.Glyph(sc.ch, style.size, g.info);
        g.line = static_cast<int>(r.lines.size());
        // The first glyph of a line gets no kerning against the last glyph of the line before.
        bool atLineStart = r.glyphs.size() == lineStart;
        float kern = atLineStart ? 0 : font.Kerning(r.glyphs.back().ch, sc.ch, style.size);
        float x = pen + kern;
        bool wide = FixedFontMetrics::IsWide(sc.ch);
        // Blanks may run past the edge without wrapping, and a line's first glyph is placed even
        // if it is wider than maxWidth.
        if (style.maxWidth > 0 && !atLineStart && !IsBlank(sc.ch) &&
            x + g.info.advance > style.maxWidth + 0.001f) {
            // Wrap: cut at the last opportunity, or before this character.
            size_t cut = (breakAt > lineStart) ? breakAt : r.glyphs.size();
            // With glyphs 10 wide and maxWidth 50, the second b of "aaa bbb" would end at 60.
            // breakAt is 4, so lineEnd becomes 3, the line is 30 wide and the first b is carried
            // to the next line.
            size_t lineEnd = cut;
            while (lineEnd > lineStart && IsBlank(r.glyphs[lineEnd - 1].ch)) --lineEnd;
            r.lines.push_back({lineStart, lineEnd, widthOf(lineStart, lineEnd)});
            if (!newLine()) {
                // Also drops the glyphs after the cut, so none remain that belong to no line.
                r.glyphs.resize(lineEnd);
                stopped = true;
                break;
            }
            // Carry what follows the cut (without leading blanks) to the new line.
            std::vector<LaidGlyph> carry;
            for (size_t k = cut; k < r.glyphs.size(); ++k)
                if (!(carry.empty() && IsBlank(r.glyphs[k].ch))) carry.push_back(r.glyphs[k]);
            // The carried glyphs have been copied out by now, so this removes them and the trimmed
            // blanks before the new line begins at this index.
            r.glyphs.resize(lineEnd);
            lineStart = r.glyphs.size();
            pen = 0;
            breakAt = 0;
            for (auto& c : carry) {
                float kk =
                    (r.glyphs.size() == lineStart) ? 0 : font.Kerning(r.glyphs.back().ch, c.ch, style.size);
                // Positions count from the line's start, so carried glyphs are placed afresh, with
                // kerning against their new neighbours.
                c.x = pen + kk;
                c.line = static_cast<int>(r.lines.size());
                pen = c.x + c.info.advance + style.spacingX;
                r.glyphs.push_back(c);
                if (FixedFontMetrics::IsWide(c.ch)) breakAt = r.glyphs.size();
            }
            // The wrap may have changed the glyph before this one, so its kerning, position and
            // line are worked out again.
            kern = r.glyphs.size() == lineStart ? 0 : font.Kerning(r.glyphs.back().ch, sc.ch, style.size);
            x = pen + kern;
            g.line = static_cast<int>(r.lines.size());
        }
        if (wide && r.glyphs.size() > lineStart) breakAt = r.glyphs.size();
        g.x = x;
        pen = x + g.info.advance + style.spacingX;
        r.glyphs.push_back(g);
        // A cut may follow a blank or a wide character; breakAt is the index of the glyph that
        // would begin the next line.
        if (IsBlank(sc.ch) || wide) breakAt = r.glyphs.size();
    }
    // When layout stopped early, the last allowed line was already added before the next one was
    // refused.
    if (!stopped) finishLine(r.glyphs.size());
    for (auto& l : r.lines) r.width = std::max(r.width, l.width);
    int n = static_cast<int>(r.lines.size());
    r.height = n > 0 ? static_cast<float>(n) * r.lineHeight + static_cast<float>(n - 1) * style.spacingY : 0;
    return r;
}

}  // namespace gui
