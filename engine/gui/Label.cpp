/*
 * Lays out a string and turns the result into coloured quads. Setters that can alter the layout
 * call ProcessText, which refills `layout_` and `finalSize_` and, in the resizing modes, the
 * widget's own size; setters that alter only the look mark the widget as changed. OnFill and
 * CharacterPosition read the stored layout and place lines through LineOrigin, so glyphs and caret
 * agree. `chars_` is the decoded form of `text_`, and the two must change together.
 */
#include "engine/gui/Label.h"

#include <algorithm>
#include <cmath>

namespace gui {

Label::Label() : font_(FontMetrics::Default()) {}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    chars_ = DecodeUtf8(text_);
    ProcessText();
}

void Label::SetFontSize(int size) {
    size = std::clamp(size, 1, 512);
    if (size == fontSize_) return;
    fontSize_ = size;
    ProcessText();
}

void Label::SetFont(std::shared_ptr<FontMetrics> font) {
    // Null selects the default metric of this moment. The label holds its own reference, so a
    // later SetDefault does not reach it.
    if (!font) font = FontMetrics::Default();
    if (font == font_) return;
    font_ = std::move(font);
    ProcessText();
}

void Label::SetOverflow(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    ProcessText();
}

void Label::SetAlignment(Alignment a) {
    // Alignment is applied in LineOrigin when lines are placed, so the layout stays valid and only
    // the quads need rebuilding.
    if (a == alignment_) return;
    alignment_ = a;
    MarkAsChanged();
}

void Label::SetMaxLineCount(int lines) {
    lines = std::max(0, lines);
    if (lines == maxLines_) return;
    maxLines_ = lines;
    ProcessText();
}

void Label::SetSupportEncoding(bool on) {
    if (on == encoding_) return;
    encoding_ = on;
    ProcessText();
}

void Label::SetSpacing(float x, float y) {
    if (x == spacingX_ && y == spacingY_) return;
    spacingX_ = x, spacingY_ = y;
    ProcessText();
}

void Label::SetEffect(Effect e) {
    if (e == effect_) return;
    effect_ = e;
    MarkAsChanged();
}

void Label::SetEffectColor(Color c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    // Without an effect the colour is not drawn; the stored value takes hold when SetEffect marks
    // the widget.
    if (effect_ != Effect::None) MarkAsChanged();
}

void Label::SetEffectDistance(Vector2 d) {
    if (d == effectDistance_) return;
    effectDistance_ = d;
    if (effect_ != Effect::None) MarkAsChanged();
}

void Label::SetApplyGradient(bool on) {
    if (on == applyGradient_) return;
    applyGradient_ = on;
    MarkAsChanged();
}

void Label::SetGradient(Color top, Color bottom) {
    gradientTop_ = top, gradientBottom_ = bottom;
    if (applyGradient_) MarkAsChanged();
}

void Label::SetWidth(int w) {
    if (overflow_ == Overflow::ResizeFreely) return;  // the text decides
    int before = width_;
    Widget::SetWidth(w);
    // The base setter decides which width is really stored, so the stored values are compared, not
    // the argument.
    if (width_ != before) ProcessText();
}

void Label::SetHeight(int h) {
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) return;
    int before = height_;
    Widget::SetHeight(h);
    if (height_ != before) ProcessText();
}

TextStyle Label::Style(int size) const {
    TextStyle s;
    // The style borrows the font as a raw pointer, so it must not be kept longer than `font_`
    // holds that font.
    s.font = font_.get();
    s.size = size;
    s.spacingX = spacingX_;
    s.spacingY = spacingY_;
    s.encoding = encoding_;
    s.maxLines = maxLines_;
    return s;
}

Vector2 Label::Measure(std::string_view text) const {
    TextStyle s = Style(fontSize_);
    // Lifts the line limit, so the result covers the whole text at the full font size even when
    // the label shows fewer lines.
    s.maxLines = 0;
    auto r = LayoutText(DecodeUtf8(text), s);
    return {r.width, r.height};
}

void Label::ProcessText() {
    MarkAsChanged();
    finalSize_ = fontSize_;
    TextStyle s = Style(fontSize_);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    switch (overflow_) {
        case Overflow::ResizeFreely: {
            layout_ = LayoutText(chars_, s);
            // Written to the field directly because SetWidth ignores calls in this mode. Sizes
            // round up to whole units, and the 0.001 absorbs float noise: 100.0004 gives 100,
            // while 100.2 gives 101.
            width_ = std::max(MinWidth(), static_cast<int>(std::ceil(layout_.width - 0.001f)));
            height_ = std::max(MinHeight(), static_cast<int>(std::ceil(layout_.height - 0.001f)));
            break;
        }
        case Overflow::ResizeHeight: {
            s.maxWidth = w;
            layout_ = LayoutText(chars_, s);
            height_ = std::max(MinHeight(), static_cast<int>(std::ceil(layout_.height - 0.001f)));
            break;
        }
        case Overflow::ClampContent: {
            s.maxWidth = w;
            s.maxHeight = h;
            layout_ = LayoutText(chars_, s);
            break;
        }
        case Overflow::ShrinkContent: {
            s.maxWidth = w;
            // Tries sizes from the full one downwards and keeps the first that fits both ways; a
            // label of size 40 that fits at 31 costs ten layouts. maxHeight stays unset during the
            // search, as the test needs the full height and not a cut one.
            for (int size = fontSize_; size >= 1; --size) {
                s.size = size;
                layout_ = LayoutText(chars_, s);
                finalSize_ = size;
                if (layout_.fits && layout_.height <= h + 0.001f && layout_.width <= w + 0.001f) break;
                if (size == 1) {
                    // Nothing fits: the smallest size, cut to the height.
                    s.maxHeight = h;
                    layout_ = LayoutText(chars_, s);
                }
            }
            break;
        }
    }
    // Looked up after the switch, since shrinking may have changed the size and the texture
    // depends on it.
    texture_ = font_ ? font_->Texture(finalSize_) : std::string();
    if (AutoResizeBoxCollider()) ResizeCollider();
}

void Label::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    if (overflow_ == Overflow::ShrinkContent || overflow_ == Overflow::ClampContent) {
        // The size the text needs at its full font size, without wrapping.
        Vector2 size = Measure(text_);
        // Calling the base setters skips this class's own, which would lay the text out after each
        // dimension; one ProcessText follows when both are set.
        Widget::SetWidth(static_cast<int>(std::ceil(size.x - 0.001f)));
        Widget::SetHeight(static_cast<int>(std::ceil(size.y - 0.001f)));
        ProcessText();
    }
}

// Gives the left end of a line's baseline in local space. A pivot at the top hangs the text block
// from the upper edge, one at the bottom stands it on the lower edge, and one between centres it.
// In a rectangle from 0 to 100, a block 40 high gets top = 50 + 20 = 70; with ascent 15, line
// height 20 and no spacing the first baseline is at 55 and the second at 35.
Vector2 Label::LineOrigin(size_t li) const {
    Vector4 r = Widget::DrawingDimensions();
    float blockH = layout_.height;
    float top;
    if (pivotOffset_.y >= 0.99f)
        top = r.w;
    else if (pivotOffset_.y <= 0.01f)
        top = r.y + blockH;
    else
        top = (r.y + r.w) * 0.5f + blockH * 0.5f;
    // The share of the free width left of the line: 0.5 starts a line of 60 in a width of 100 at
    // 20. Automatic keeps the pivot's share, and Justified is placed like Left.
    float ax = pivotOffset_.x;
    switch (alignment_) {
        case Alignment::Left:
        case Alignment::Justified:
            ax = 0;
            break;
        case Alignment::Center:
            ax = 0.5f;
            break;
        case Alignment::Right:
            ax = 1;
            break;
        case Alignment::Automatic:
            break;
    }
    float width = li < layout_.lines.size() ? layout_.lines[li].width : 0;
    float baseline = top - layout_.ascent - static_cast<float>(li) * (layout_.lineHeight + spacingY_);
    return {r.x + (r.z - r.x - width) * ax, baseline};
}

// Counts the glyphs before the character, then finds the line whose range holds that glyph. In
// "ab\ncd", index 4 has three glyphs before it, so with line ranges 0 to 2 and 2 to 4 the answer
// is the left side of "d".
Vector3 Label::CharacterPosition(int index) const {
    // Characters map to glyphs in order, line breaks aside.
    int glyph = 0;
    for (int i = 0; i < index && i < static_cast<int>(chars_.size()); ++i)
        if (chars_[i] != U'\n' && chars_[i] != U'\r') ++glyph;
    if (layout_.lines.empty()) {
        Vector2 o = LineOrigin(0);
        return {o.x, o.y, 0};
    }
    size_t g = static_cast<size_t>(glyph);
    for (size_t li = 0; li < layout_.lines.size(); ++li) {
        const TextLine& line = layout_.lines[li];
        bool last = li + 1 == layout_.lines.size();
        // The last line also takes glyph numbers past its end, so a caret behind the final
        // character lands at the line's full width.
        if (g < line.end || last) {
            Vector2 o = LineOrigin(li);
            float x = line.width;
            if (g >= line.begin && g < line.end) x = layout_.glyphs[g].x;
            return {o.x + x, o.y, 0};
        }
    }
    return {};
}

void Label::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    if (layout_.glyphs.empty()) return;
    const float finalAlpha = FinalAlpha();
    const Color base = DrawingColor();
    Color effect = effectColor_;
    // Effect and markup colours are stored without the widget's fade, so the final alpha is
    // multiplied in here and below; `base` already comes from DrawingColor and is left alone.
    effect.a *= finalAlpha;

    struct Quad {
        Vector4 v, u;
        Color c;
    };
    // Gathered once, because every effect pass repeats the same quads at another offset.
    std::vector<Quad> quads;
    quads.reserve(layout_.glyphs.size());
    for (size_t li = 0; li < layout_.lines.size(); ++li) {
        const TextLine& line = layout_.lines[li];
        Vector2 origin = LineOrigin(li);
        float baseline = origin.y, x = origin.x;
        for (size_t g = line.begin; g < line.end; ++g) {
            const LaidGlyph& lg = layout_.glyphs[g];
            if (!lg.info.visible) continue;
            Color c = base;
            if (lg.colored) {
                c = lg.color;
                c.a *= finalAlpha;
            }
            quads.push_back(
                {{x + lg.x + lg.info.x0, baseline + lg.info.y0, x + lg.x + lg.info.x1, baseline + lg.info.y1},
                 {lg.info.u0, lg.info.v0, lg.info.u1, lg.info.v1},
                 c});
        }
    }
    // A colour in `only` marks an effect copy, which stays flat; the gradient multiplies just the
    // text's own colours.
    auto emit = [&](const Quad& q, Vector2 offset, const Color* only) {
        Color bottom = only ? *only : q.c, topC = bottom;
        if (applyGradient_ && !only) {
            bottom = q.c * gradientBottom_;
            topC = q.c * gradientTop_;
        }
        // Follows the vertex order bottom-left, top-left, top-right, bottom-right; changing one
        // order without the other would turn the gradient sideways.
        const Color cs[4] = {bottom, topC, topC, bottom};
        Vector4 v{q.v.x + offset.x, q.v.y + offset.y, q.v.z + offset.x, q.v.w + offset.y};
        verts.push_back({v.x, v.y, 0});
        verts.push_back({v.x, v.w, 0});
        verts.push_back({v.z, v.w, 0});
        verts.push_back({v.z, v.y, 0});
        uvs.push_back({q.u.x, q.u.y});
        uvs.push_back({q.u.x, q.u.w});
        uvs.push_back({q.u.z, q.u.w});
        uvs.push_back({q.u.z, q.u.y});
        for (auto& c : cs) cols.push_back(c);
    };
    Vector2 d = effectDistance_;
    std::vector<Vector2> offsets;
    // With y up, a distance of (1, 1) drops the shadow one unit right and one down.
    if (effect_ == Effect::Shadow) offsets = {{d.x, -d.y}};
    if (effect_ == Effect::Outline || effect_ == Effect::Outline8)
        offsets = {{d.x, -d.y}, {-d.x, d.y}, {d.x, d.y}, {-d.x, -d.y}};
    if (effect_ == Effect::Outline8) {
        offsets.push_back({d.x, 0});
        offsets.push_back({-d.x, 0});
        offsets.push_back({0, d.y});
        offsets.push_back({0, -d.y});
    }
    // Effect copies are written before the text so that it comes over them in drawing order.
    // Outline8 makes nine quads of each visible glyph, eight copies and the glyph itself, or 36
    // vertices.
    for (Vector2 o : offsets)
        for (auto& q : quads) emit(q, o, &effect);
    for (auto& q : quads) emit(q, {0, 0}, nullptr);
}

}  // namespace gui
