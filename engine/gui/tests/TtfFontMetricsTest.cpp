#include <gtest/gtest.h>

#include <filesystem>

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
    for (int i = 0; i < page.width * page.height; ++i) covered += page.coverage[i] > 0;
    EXPECT_GT(covered, 50);

    // The same string measures the same twice (cached glyphs agree with fresh ones).
    TextStyle style;
    style.font = &font;
    style.size = 24;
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
    EXPECT_FALSE(font.Glyph(U'a', 16, g));
    EXPECT_EQ(g.advance, 0.0f);
}
