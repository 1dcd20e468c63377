#pragma once

#include <memory>
#include <string>

#include "engine/gui/FontMetrics.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/Widget.h"

namespace gui {

// A text widget. Its text is laid out by the font metric (wrapping at the widget's width where
// the overflow mode says so), so the measured size is the same wherever the same metric is
// used. Inline colour markup ("[ff0000]red[-]") is read unless SetSupportEncoding(false) is set;
// turn it off for text that comes from outside (player names, server text).
class Label : public Widget {
public:
    enum class Overflow {
        ShrinkContent,  // the font size drops until the text fits the widget
        ClampContent,   // lines that do not fit the widget's height are cut
        ResizeFreely,   // the widget takes the text's size; lines break only at '\n'
        ResizeHeight,   // lines wrap at the width; the height follows the text
    };
    enum class Alignment { Automatic, Left, Center, Right, Justified };
    enum class Effect { None, Shadow, Outline, Outline8 };

    Label();

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    const std::shared_ptr<FontMetrics>& Font() const { return font_; }
    void SetFont(std::shared_ptr<FontMetrics> font);

    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    // 0: no limit.
    int MaxLineCount() const { return maxLines_; }
    void SetMaxLineCount(int lines);
    bool SupportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool on);
    float SpacingX() const { return spacingX_; }
    float SpacingY() const { return spacingY_; }
    void SetSpacing(float x, float y);

    Effect GetEffect() const { return effect_; }
    void SetEffect(Effect e);
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);

    bool ApplyGradient() const { return applyGradient_; }
    void SetApplyGradient(bool on);
    Color GradientTop() const { return gradientTop_; }
    Color GradientBottom() const { return gradientBottom_; }
    void SetGradient(Color top, Color bottom);

    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // Results of the last layout.
    Vector2 PrintedSize() const { return {layout_.width, layout_.height}; }
    int LineCount() const { return static_cast<int>(layout_.lines.size()); }
    // The text as laid out: markup removed, wrapped lines joined by '\n', cut lines left out.
    std::string ProcessedText() const { return layout_.Text(); }
    // The size drawn with (below FontSize() when shrunk).
    int FinalFontSize() const { return finalSize_; }
    // False when lines were cut (clamp, line limit, or a shrink that could not fit).
    bool Fits() const { return layout_.fits; }
    const TextLayoutResult& Layout() const { return layout_; }
    // The size `text` would take with this label's settings, without wrapping.
    Vector2 Measure(std::string_view text) const;
    // Where the character at `index` of the text starts, on its line's baseline (local space);
    // past the end, where the next character would go. Used for carets.
    Vector3 CharacterPosition(int index) const;
    // Lays the text out again now (setters do this themselves).
    void ProcessText();

    const std::string& MainTexture() const override { return texture_; }
    const char* DefaultShader() const override { return "Unlit/Text"; }
    void MakePixelPerfect() override;
    void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;

private:
    TextStyle Style(int size) const;
    // The start of a line and its baseline.
    Vector2 LineOrigin(size_t line) const;

    std::string text_;
    std::u32string chars_;
    int fontSize_ = 16;
    int finalSize_ = 16;
    std::shared_ptr<FontMetrics> font_;
    Overflow overflow_ = Overflow::ShrinkContent;
    Alignment alignment_ = Alignment::Automatic;
    int maxLines_ = 0;
    bool encoding_ = true;
    float spacingX_ = 0, spacingY_ = 0;
    Effect effect_ = Effect::None;
    Color effectColor_ = Color::Black();
    Vector2 effectDistance_{1, 1};
    bool applyGradient_ = false;
    Color gradientTop_ = Color::White();
    Color gradientBottom_{0.7f, 0.7f, 0.7f, 1};
    TextLayoutResult layout_;
    std::string texture_;
};

}  // namespace gui
