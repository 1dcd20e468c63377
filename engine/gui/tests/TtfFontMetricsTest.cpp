/*
 * Checks font measuring, glyph rastering and line breaking against a real font file, and what a
 * metric reports when its file is absent. The first and last tests skip themselves where the
 * default font is not installed. The last one sets a metric that serves two sizes beside two
 * metrics that serve one size each, and asks them the same questions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/gui/TextLayout.h"
#include "engine/gui/TtfFontMetrics.h"

using namespace gui;

namespace {
bool HaveFont() {
    return std::filesystem::exists(TtfFontMetrics::kDefaultFont);
}
}  // namespace

TEST(TtfFontMetrics, MeasuresLatinAndEastAsianTextAndRastersGlyphs) {
    if (!HaveFont()) GTEST_SKIP() << "font not installed";
    TtfFontMetrics font;
    ASSERT_TRUE(font.Ok()) << font.Error();
    EXPECT_GT(font.LineHeight(24), 24.0f);
    EXPECT_GT(font.Ascent(24), 0.0f);
    GlyphInfo a, w, ko;
    EXPECT_TRUE(font.Glyph(U'a', 24, a));
    EXPECT_TRUE(font.Glyph(U'W', 24, w));
    EXPECT_TRUE(font.Glyph(U'한', 24, ko));
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_GT(w.advance, a.advance);
    EXPECT_GE(ko.advance, 20.0f);
    EXPECT_TRUE(ko.visible);
    EXPECT_LT(ko.u0, ko.u1);
    EXPECT_LT(ko.v0, ko.v1);
    TtfFontMetrics::Page page;
    ASSERT_TRUE(font.GetPage(font.Texture(24), page));
    EXPECT_GT(page.version, 0u);
    int covered = 0;
    // Rastering shows only in the page: the glyphs asked for above must have left more than 50
    // pixels with some coverage.
    for (int i = 0; i < page.width * page.height; ++i) covered += page.coverage[i] > 0;
    EXPECT_GT(covered, 50);

    // The same string measures the same twice (cached glyphs agree with fresh ones).
    TextStyle style;
    style.font = &font;
    style.size = 24;
    // The text is wider than 100, so it has to break into several lines, and no line may then
    // exceed that width.
    style.maxWidth = 100;
    auto first = LayoutText(U"대한민국 야구 카드 배틀", style);
    auto second = LayoutText(U"대한민국 야구 카드 배틀", style);
    EXPECT_EQ(first.height, second.height);
    EXPECT_GT(first.lines.size(), 1u);
    for (auto& l : first.lines) EXPECT_LE(l.width, 100.0f);
}

TEST(TtfFontMetrics, MissingFontFileMeasuresNothingAndSaysWhy) {
    TtfFontMetrics font("/nonexistent/font.ttf");
    EXPECT_FALSE(font.Ok());
    EXPECT_FALSE(font.Error().empty());
    GlyphInfo g;
    // A failed lookup must also leave the advance at zero, so that a sum of advances gains no
    // width from it.
    EXPECT_FALSE(font.Glyph(U'a', 16, g));
    EXPECT_EQ(g.advance, 0.0f);
}

// Every size draws on one face of the font: a glyph, a pair or a line asked at one size after
// another size was used measures as a metric that only ever used that size.
TEST(TtfFontMetrics, SizesSharingTheFaceMeasureAsEachAlone) {
    if (!HaveFont()) GTEST_SKIP() << "font not installed";
    TtfFontMetrics shared, small, large;
    ASSERT_TRUE(shared.Ok()) << shared.Error();
    const std::u32string text = U"Wg야구";
    auto same = [](const GlyphInfo& a, const GlyphInfo& b) {
        return a.advance == b.advance && a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1 &&
               a.visible == b.visible;
    };
    // The size alternates for each character, so the shared metric goes from 17 to 40 and back
    // between questions. The second round asks again once both sizes have been used, when an
    // answer may come from a cache.
    for (int round = 0; round < 2; ++round)
        for (char32_t ch : text)
            for (auto [size, alone] : {std::pair{17, &small}, std::pair{40, &large}}) {
                GlyphInfo got, want;
                shared.Glyph(ch, size, got);
                alone->Glyph(ch, size, want);
                EXPECT_TRUE(same(got, want)) << "U+" << std::hex << static_cast<int>(ch) << " at " << size;
                EXPECT_EQ(shared.Kerning(U'W', ch, size), alone->Kerning(U'W', ch, size));
                EXPECT_EQ(shared.LineHeight(size), alone->LineHeight(size));
                EXPECT_EQ(shared.Ascent(size), alone->Ascent(size));
            }
}
