#pragma once

#include <memory>
#include <string>

namespace gui {

// One glyph of a font at a size. The box is where its image lies relative to the pen on the
// baseline (y up); the texture coordinates locate the image in the font's glyph texture.
struct GlyphInfo {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool visible = false;  // false for blanks: they advance but draw nothing
};

// Text measurement behind labels and input fields. Every layout decision (wrapping, measured
// height, shrinking) goes through this interface, so the window and the headless runs lay text
// out identically when they use the same metric.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual std::string Name() const = 0;
    // Distance between the baselines of two lines.
    virtual float LineHeight(int size) = 0;
    // From the top of a line to its baseline.
    virtual float Ascent(int size) = 0;
    // False when the font lacks the character; `out` then describes the replacement drawn.
    virtual bool Glyph(char32_t ch, int size, GlyphInfo& out) = 0;
    virtual float Kerning(char32_t /*previous*/, char32_t /*ch*/, int /*size*/) { return 0; }
    // Resource name of the texture the glyphs of this size are drawn from ("" when none).
    virtual std::string Texture(int /*size*/) { return {}; }

    // The metric labels use unless told otherwise: a FixedFontMetrics until an application
    // installs the real font.
    static std::shared_ptr<FontMetrics> Default();
    static void SetDefault(std::shared_ptr<FontMetrics> metrics);
};

// A metric with fixed advances, for tests that need exact numbers: every character advances
// `advance` x size (East Asian wide characters `wideAdvance` x size), lines are `lineHeight` x
// size apart, and the baseline lies three quarters of a line below its top. Every non-blank
// glyph's box fills its advance and its line.
class FixedFontMetrics : public FontMetrics {
public:
    explicit FixedFontMetrics(float advance = 0.5f, float wideAdvance = 1.0f, float lineHeight = 1.0f)
        : advance_(advance), wide_(wideAdvance), line_(lineHeight) {}
    std::string Name() const override { return "fixed"; }
    float LineHeight(int size) override { return line_ * static_cast<float>(size); }
    float Ascent(int size) override { return 0.75f * LineHeight(size); }
    bool Glyph(char32_t ch, int size, GlyphInfo& out) override;

    static bool IsWide(char32_t ch);

private:
    float advance_, wide_, line_;
};

}  // namespace gui
