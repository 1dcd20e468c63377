/*
 * Checks how text is measured, wrapped, marked up and turned into glyph quads. The overflow table
 * and the spacing test read a label straight after its setters, with no frame stepped, so they
 * also pin down that measuring happens on demand. The markup and placement tests go on to the draw
 * list, where each visible glyph takes four vertices. The last test calls the layout functions
 * directly with awkward strings, without an engine.
 */
#include "GuiFixture.h"
#include "engine/gui/Label.h"

using namespace gui;
using namespace guitest;

namespace {
struct OverflowCase {
    const char* name;
    const char* text;
    Label::Overflow overflow;
    // For ResizeFreely the size given is just a starting point: 10 x 10 grows to 110 x 20 for
    // eleven characters of 10. A maxLines of 0 sets no limit.
    int width, height, maxLines;
    // Expected:
    int finalSize;
    int lines;
    // The text with the breaks that wrapping put in. At size 20 a width of 60 holds "hello" (50)
    // but not "hello world" (110), so the blank becomes a break. A width of 35 holds three letters
    // (30), so a longer word is cut after each third one.
    const char* processed;
    int widgetWidth, widgetHeight;
    // False when lines had to be dropped: a height of 30 holds one line of 20, but two need 40.
    // Shrinking lowers the size instead. In a 60 x 20 box, size 11 needs 60.5 across, or 22 down
    // once wrapped, so 10 is the largest size that fits.
    bool fits;
};

// Fixed metric: advance 0.5 x size (1 x size for Korean), lines 1 x size apart.
const OverflowCase kCases[] = {
    {"free", "hello world", Label::Overflow::ResizeFreely, 10, 10, 0, 20, 1, "hello world", 110, 20, true},
    {"free keeps breaks", "ab\ncd", Label::Overflow::ResizeFreely, 10, 10, 0, 20, 2, "ab\ncd", 20, 40, true},
    {"height wraps at blank", "hello world", Label::Overflow::ResizeHeight, 60, 10, 0, 20, 2, "hello\nworld",
     60, 40, true},
    {"height line limit", "hello world", Label::Overflow::ResizeHeight, 60, 10, 1, 20, 1, "hello", 60, 20,
     false},
    {"long word breaks inside", "abcdefgh", Label::Overflow::ResizeHeight, 35, 10, 0, 20, 3, "abc\ndef\ngh",
     35, 60, true},
    {"wide characters break anywhere", "가나다라", Label::Overflow::ResizeHeight, 50, 10, 0, 20, 2,
     "가나\n다라", 50, 40, true},
    {"clamp cuts lines", "hello world", Label::Overflow::ClampContent, 60, 30, 0, 20, 1, "hello", 60, 30,
     false},
    {"clamp fits", "hello world", Label::Overflow::ClampContent, 60, 40, 0, 20, 2, "hello\nworld", 60, 40,
     true},
    {"shrink to one line", "hello world", Label::Overflow::ShrinkContent, 60, 20, 0, 10, 1, "hello world", 60,
     20, true},
    {"shrink not needed", "hi", Label::Overflow::ShrinkContent, 60, 20, 0, 20, 1, "hi", 60, 20, true},
};
}  // namespace

// Takes the engine and font metric from the fixture and one table row per run from the parameter
// interface.
class LabelOverflow : public GuiTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(LabelOverflow, MeasuresDeterministically) {
    const OverflowCase& c = GetParam();
    auto* label = GameObject::Create("l")->AddComponent<Label>();
    label->SetFontSize(20);
    label->SetOverflow(c.overflow);
    label->SetMaxLineCount(c.maxLines);
    label->SetDimensions(c.width, c.height);
    label->SetText(c.text);
    EXPECT_EQ(label->FinalFontSize(), c.finalSize);
    EXPECT_EQ(label->LineCount(), c.lines);
    EXPECT_EQ(label->ProcessedText(), c.processed);
    EXPECT_EQ(label->Width(), c.widgetWidth);
    EXPECT_EQ(label->Height(), c.widgetHeight);
    EXPECT_EQ(label->Fits(), c.fits);
}

// GoogleTest accepts just letters, digits and underscores in a parameter name, and the names must
// differ from each other. "clamp fits" becomes "clamp_fits", so keep new case names distinct after
// this replacement.
INSTANTIATE_TEST_SUITE_P(Modes, LabelOverflow, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(GuiTest, LabelHeightFollowsTextAtOnceWithSpacing) {
    auto* label = GameObject::Create("l")->AddComponent<Label>();
    label->SetOverflow(Label::Overflow::ResizeHeight);
    label->SetFontSize(10);
    // The extra 4 goes between lines and not after the last one: three lines of 10 with two gaps
    // make 38.
    label->SetSpacing(0, 4);
    label->SetWidth(100);
    label->SetText("one\ntwo\nthree");
    // Read straight after the setter, before any frame.
    EXPECT_EQ(label->Height(), 3 * 10 + 2 * 4);
    label->SetFontSize(20);
    EXPECT_EQ(label->Height(), 3 * 20 + 2 * 4);
    // With no text there are no lines to add up, so the height falls back to the widget's minimum.
    label->SetText("");
    EXPECT_EQ(label->Height(), label->MinHeight());
}

TEST_F(GuiTest, MarkupColoursGlyphsUnlessEncodingIsOff) {
    auto* p = MakePanel("p", 0);
    auto* label = GameObject::Create("l", p)->AddComponent<Label>();
    label->SetOverflow(Label::Overflow::ResizeFreely);
    label->SetFontSize(20);
    label->SetColor({0, 0, 1, 1});
    label->SetText("[ff0000]ab[-]c");
    EXPECT_EQ(label->Width(), 30);
    const DrawList& list = Draw();
    ASSERT_EQ(list.calls.size(), 1u);
    const auto& v = list.calls[0].vertices;
    // Tags produce no quads: the three letters left give 3 x 4 vertices. Vertices 0 and 4 start
    // "a" and "b" in the tag's red; vertex 8 starts "c", where [-] has brought back the label's
    // own blue.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(v[4].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(v[8].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.calls[0].material.ShaderName(), "Unlit/Text");

    label->SetSupportEncoding(false);
    // With markup off the tags are plain characters: 8 + 2 + 3 + 1 = 14, each 10 wide.
    EXPECT_EQ(label->Width(), 14 * 10);
    EXPECT_EQ(label->ProcessedText(), "[ff0000]ab[-]c");
    // Unknown or broken tags stay as text even with markup on.
    label->SetSupportEncoding(true);
    // [b] is a known tag and disappears, while [zz] is no colour and [ff00] has four digits
    // instead of six.
    label->SetText("[b]x[/b] [zz] [ff00]");
    EXPECT_EQ(label->ProcessedText(), "x [zz] [ff00]");
}

TEST_F(GuiTest, LabelGlyphsArePlacedByPivotAndAlignment) {
    auto* p = MakePanel("p", 0);
    auto* label = GameObject::Create("l", p)->AddComponent<Label>();
    label->SetOverflow(Label::Overflow::ClampContent);
    label->SetFontSize(20);
    label->SetPivot(Pivot::TopLeft);
    label->SetDimensions(100, 100);
    label->SetAlignment(Label::Alignment::Right);
    label->SetText("ab");
    const auto& v = Draw().calls.at(0).vertices;
    // The top-left pivot puts the box at x 0..100, y -100..0. Right-aligned, "ab" spans x 80..100;
    // the first line fills y -20..0.
    EXPECT_FLOAT_EQ(v[0].position.x, 80);
    EXPECT_FLOAT_EQ(v[0].position.y, -20);
    // Vertex 6 is the third corner of the second glyph, diagonally opposite its first, so it gives
    // the right and top edges of the text.
    EXPECT_FLOAT_EQ(v[6].position.x, 100);
    EXPECT_FLOAT_EQ(v[6].position.y, 0);
    label->SetEffect(Label::Effect::Shadow);
    label->SetEffectDistance({2, 2});
    const auto& s = Draw().calls.at(0).vertices;
    // The shadow is a second copy of both glyphs: 2 copies x 2 glyphs x 4 vertices.
    ASSERT_EQ(s.size(), 16u);
    EXPECT_FLOAT_EQ(s[0].position.x, 82);  // the shadow first, moved right and down
    EXPECT_FLOAT_EQ(s[0].position.y, -22);
    EXPECT_EQ(s[0].color, Color::Black());
}

TEST(TextLayout, OddInputsNeitherCrashNorLoseCharacters) {
    FixedFontMetrics font;
    const char* texts[] = {"",
                           " ",
                           "\n\n",
                           "[",
                           "[-][-]x",
                           "[ff0000",
                           "a b  c   d",
                           "\xff\xfe broken \xe2\x82",
                           "supercalifragilistic",
                           "가 나 다 라 마 바 사",
                           "tab\there",
                           "  lead and trail  "};
    for (float width : {0.0f, 1.0f, 7.0f, 35.0f, 1000.0f})
        for (const char* t : texts) {
            TextStyle style;
            style.font = &font;
            style.size = 10;
            style.maxWidth = width;
            auto chars = DecodeUtf8(t);
            auto r = LayoutText(chars, style);
            size_t visible = 0, expected = 0;
            for (auto& g : r.glyphs) visible += g.info.visible;
            // Markup is parsed separately to get the expected count, so that tags which are
            // consumed are not missed as glyphs: "[-][-]x" should show one character.
            for (auto& c : ParseMarkup(chars, true))
                if (c.ch != U' ' && c.ch != U'\t' && c.ch != U'\n') ++expected;
            EXPECT_EQ(visible, expected) << t << " at " << width;
            EXPECT_TRUE(r.fits);
            if (width >= 5) {
                // A line holds at least one character even when that is wider than the limit. At
                // size 10 a Korean character is 10 wide, so a limit of 7 can still give a line of
                // 10.
                for (auto& l : r.lines) EXPECT_LE(l.width, std::max(width, 10.0f)) << t;
            }
        }
    // The byte 0xFF cannot occur in UTF-8, so it decodes to one replacement character instead of
    // being dropped.
    EXPECT_EQ(DecodeUtf8("\xff"), std::u32string(1, 0xFFFD));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("한글 ok")), "한글 ok");
}
