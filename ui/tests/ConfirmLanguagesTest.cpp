// The confirmation in each of the five languages, headless with the real font: every text is laid
// out at a size above zero and every character has its own glyph in the font (no replacement
// boxes), and the back key closes the dialog as a cancel.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/LanguageManager.h"
#include "core/PlayerPrefManager.h"
#include "engine/Resources.h"
#include "engine/gui/Label.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/TtfFontMetrics.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/TibLabelParser.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;

namespace {

// The code is what gets stored as the language preference; the language is what LanguageManager
// must then report for it.
struct LanguageCase {
    const char* code;
    SystemLanguage language;
};

class ConfirmInEveryLanguage : public uitest::UITest, public testing::WithParamInterface<LanguageCase> {
protected:
    // The order matters: the real font becomes the default before any dialog label exists, and the
    // preference is stored before the LanguageManager that has to pick it up is created.
    ConfirmInEveryLanguage() {
        font = std::make_shared<gui::TtfFontMetrics>();
        gui::FontMetrics::SetDefault(font);
        // The packaged table, not the fixture's.
        table->ParseData();
        PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, GetParam().code);
        GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    }

    // Every character but blanks has a glyph of its own in the font.
    void ExpectAllGlyphs(const std::string& text) {
        for (char32_t ch : gui::DecodeUtf8(text)) {
            if (ch == U' ' || ch == U'\n') continue;
            gui::GlyphInfo glyph;
            // EXPECT rather than ASSERT, so one run reports all the missing characters of a text
            // and not just the first.
            EXPECT_TRUE(font->Glyph(ch, 32, glyph))
                << "no glyph for U+" << std::hex << static_cast<unsigned>(ch) << " in \"" << text << "\"";
        }
    }
    void ExpectShown(gui::Label* label, const std::string& text) {
        // Inside a helper an ASSERT leaves only the helper: the checks below are skipped for a
        // null label, but the calling test carries on.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), text);
        EXPECT_GT(label->PrintedSize().x, 0);
        EXPECT_GT(label->PrintedSize().y, 0);
        EXPECT_TRUE(label->Fits()) << text;
        ExpectAllGlyphs(text);
    }

    std::shared_ptr<gui::TtfFontMetrics> font;
};

TEST_P(ConfirmInEveryLanguage, ShowsItsTextsAndClosesWithTheBackKey) {
    const auto& c = GetParam();
    ASSERT_TRUE(font->Ok()) << font->Error();
    ASSERT_EQ(LanguageManager::Instance()->CurrentLangType(), c.language);
    // The expected text is looked up with the language forced, so it does not depend on the
    // current language that the dialog uses.
    const std::string message =
        table->GetStringByIdForceLanguage("PopupCommonConfirm_gameClose_001", c.language);
    ASSERT_FALSE(message.empty());
    // An id handed back in place of its text would pass the check for emptiness, so it is ruled
    // out separately.
    ASSERT_NE(message, "PopupCommonConfirm_gameClose_001");

    bool ok = false, cancelled = false;
    auto* confirm = PopupCommonConfirm::Create(
        "PopupCommonConfirm_gameClose_001", [&] { ok = true; }, [&] { cancelled = true; });
    ASSERT_NE(confirm, nullptr);
    // Gives the new dialog a frame to fill and lay out its labels before they are read.
    engine.Step();

    ExpectShown(confirm->_lpContent->GetLabel(), message);
    for (const char* button : {"Frame/BtnOK/Label", "Frame/BtnCancel/Label"}) {
        // The text id is taken from the caption's own parser, so a button may change its text
        // without a change here.
        auto* caption = confirm->gameObject()->FindChild(button)->GetComponent<TibLabelParser>();
        ExpectShown(caption->GetLabel(), table->GetStringByIdForceLanguage(caption->Id(), c.language));
    }

    BackKey();
    engine.Step();
    EXPECT_EQ(manager->Count(), 0);
    // Both flags are checked, since a closed dialog alone would not tell a cancel from a
    // confirmation.
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(ok);
}

// The code also serves as the name of the test instance, so it must be unique and made of
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(Languages, ConfirmInEveryLanguage,
                         testing::Values(LanguageCase{"KO", SystemLanguage::Korean},
                                         LanguageCase{"TW", SystemLanguage::Chinese},
                                         LanguageCase{"JA", SystemLanguage::Japanese},
                                         LanguageCase{"ES", SystemLanguage::Spanish},
                                         LanguageCase{"EN", SystemLanguage::English}),
                         [](const auto& info) { return info.param.code; });

// Every text of the packaged table, in every language, draws with glyphs of the font.
TEST(StringTableGlyphs, EveryTextHasItsGlyphsInTheFont) {
    // Works without the fixture: it reads the packaged file directly and asks the font itself, so
    // no labels or language setting are involved.
    gui::TtfFontMetrics font;
    ASSERT_TRUE(font.Ok()) << font.Error();
    auto text = engine::Resources::LoadText("string_data.json");
    ASSERT_TRUE(text);
    int checked = 0;
    // The Japanese column is called JP here, while the preference code in the cases above is JA. A
    // row that lacks a column is skipped, not failed.
    for (const auto& row : nlohmann::json::parse(*text))
        for (const char* column : {"KO", "TW", "JP", "ES", "EN"}) {
            if (!row.contains(column)) continue;
            for (char32_t ch : gui::DecodeUtf8(row[column].get<std::string>())) {
                if (ch == U' ' || ch == U'\n') continue;
                gui::GlyphInfo glyph;
                EXPECT_TRUE(font.Glyph(ch, 24, glyph)) << row["ID"] << " " << column << ": no glyph for U+"
                                                       << std::hex << static_cast<unsigned>(ch);
                ++checked;
            }
        }
    // Counts characters, repeats included. Without this floor an empty table or renamed columns
    // would pass with nothing checked.
    EXPECT_GT(checked, 10000);
}

}  // namespace
