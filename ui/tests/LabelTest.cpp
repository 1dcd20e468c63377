/*
 * Checks the components that write text into a label: some look ids up in the fixture's text
 * table, one copies its parent label, others count a number towards a target. A test makes a
 * label, adds the component to the same object and compares the text. Lookups are expected at
 * once, while the shadow copy needs a frame and timed counts advance with the frames. How a
 * missing id is treated differs between the components, so an expectation for one does not carry
 * over to another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LanguageManager.h"
#include "engine/gui/Label.h"
#include "ui/NumberCounter.h"
#include "ui/TibExtNumberLabel.h"
#include "ui/TibLabelChangerParser.h"
#include "ui/TibLabelParser.h"
#include "ui/TibMultiLabelParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/tests/UIFixture.h"

using engine::GameObject;
using uitest::UITest;

namespace {

class LabelTest : public UITest {
protected:
    gui::Label* MakeLabel(const std::string& name, const std::string& text = "",
                          GameObject* parent = nullptr) {
        auto* label = GameObject::Create(name, parent)->AddComponent<gui::Label>();
        label->SetText(text);
        return label;
    }
};

TEST_F(LabelTest, LabelParserShowsTheTextOfItsId) {
    auto* label = MakeLabel("L");
    auto* parser = label->gameObject()->AddComponent<TibLabelParser>("Greeting");
    EXPECT_EQ(label->Text(), "Hello");

    struct Step {
        const char* id;
        const char* text;
    };
    // The last entry matters for what follows: it leaves the parser on "Greeting", which the check
    // with the same id relies on.
    const Step steps[] = {
        {"NoJapanese", "Go"},
        {"Not_In_The_Table", "Not_In_The_Table"},  // shown as it is
        {"a plain text", "a plain text"},
        {"", ""},
        {"Greeting", "Hello"},
    };
    for (const auto& s : steps) {
        parser->SetId(s.id);
        EXPECT_EQ(label->Text(), s.text) << s.id;
    }
    // The same id again does not refresh.
    label->SetText("changed by hand");
    parser->SetId("Greeting");
    EXPECT_EQ(label->Text(), "changed by hand");
    parser->SetLabel();
    EXPECT_EQ(label->Text(), "Hello");

    // The format is the row's text with its placeholder kept. An id without a row gives an empty
    // format, although the label shows such an id as plain text.
    EXPECT_EQ(parser->GetLabelFormat(), "Hello");
    parser->SetId("Level");
    EXPECT_EQ(parser->GetLabelFormat(), "Level {0}");
    parser->SetId("Not_In_The_Table");
    EXPECT_EQ(parser->GetLabelFormat(), "");
}

TEST_F(LabelTest, LabelParserFollowsTheLanguageAndShowsAMissingTextEmpty) {
    engine.App().systemLanguage = "Japanese";
    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    auto* label = MakeLabel("L");
    auto* parser = label->gameObject()->AddComponent<TibLabelParser>("Greeting");
    EXPECT_EQ(label->Text(), "こんにちは");
    // This row exists but has no Japanese text, so the label turns empty, unlike an id with no
    // row, which is shown as it is.
    parser->SetId("NoJapanese");
    EXPECT_EQ(label->Text(), "");
}

TEST_F(LabelTest, LabelParserWaitsForTheTable) {
    // The fixture's loaded table has to go first, so that the parser below finds only the fresh
    // table, which is still empty.
    engine::Destroy(table->gameObject());
    engine.Step();
    auto* fresh = GameObject::Create("DataParser")->AddComponent<DataParser>();
    auto* label = MakeLabel("L", "template text");
    auto* parser = label->gameObject()->AddComponent<TibLabelParser>("Greeting");
    EXPECT_EQ(label->Text(), "template text");  // not loaded yet: untouched
    EXPECT_EQ(parser->GetLabelFormat(), "");
    fresh->LoadBytes({uitest::kTable, uitest::kTable + std::char_traits<char>::length(uitest::kTable)},
                     "fixture");
    parser->SetLabel();
    EXPECT_EQ(label->Text(), "Hello");
}

TEST_F(LabelTest, LabelChangerParserPicksByIndex) {
    auto* label = MakeLabel("L", "start");
    auto* changer = label->gameObject()->AddComponent<TibLabelChangerParser>(
        std::vector<std::string>{"Greeting", "Not_In_The_Table", "0"});
    EXPECT_EQ(label->Text(), "start");  // nothing written when created
    EXPECT_EQ(changer->GetListCount(), 3);
    changer->SetLabel(0);
    EXPECT_EQ(label->Text(), "Hello");
    changer->SetLabel(1);
    EXPECT_EQ(label->Text(), "Hello");  // an id without a row leaves the text
    changer->SetLabel(-1);
    EXPECT_EQ(label->Text(), "");
    changer->SetLabel(0);
    changer->SetLabel(3);
    EXPECT_EQ(label->Text(), "");

    EXPECT_EQ(changer->GetLabelFormat(0), "Hello");
    // SetLabel(1) leaves the label alone, but the format of the same id without a row is the id
    // itself.
    EXPECT_EQ(changer->GetLabelFormat(1), "Not_In_The_Table");
    EXPECT_EQ(changer->GetLabelFormat(2), "");  // the id "0"
    EXPECT_EQ(changer->GetLabelFormat(3), "");
    EXPECT_EQ(changer->GetLabelFormat(-1), "");
}

TEST_F(LabelTest, MultiLabelParserJoinsLiteralsIdsAndTexts) {
    struct Case {
        std::vector<std::string> ids;
        const char* separator;
        const char* text;
    };
    // A leading @ marks a literal and is dropped once: "@Lv." gives "Lv." and "@@at" gives "@at".
    // Other entries are looked up, and "plain", which has no row, appears as it is. The separator
    // stands only between entries, and an empty list clears the label.
    const Case cases[] = {
        {{"@Lv.", "Greeting"}, " ", "Lv. Hello"},
        {{"plain", "Greeting", "@@at"}, "/", "plain/Hello/@at"},
        {{"Greeting"}, " ", "Hello"},
        {{}, " ", ""},
    };
    for (const auto& c : cases) {
        auto* label = MakeLabel("L", "start");
        label->gameObject()->AddComponent<TibMultiLabelParser>(c.ids, c.separator);
        EXPECT_EQ(label->Text(), c.text);
    }
}

TEST_F(LabelTest, MultiLabelParserFormatsByEntry) {
    auto* multi = MakeLabel("L")->gameObject()->AddComponent<TibMultiLabelParser>(
        std::vector<std::string>{"Level", "@literal"});
    EXPECT_EQ(multi->GetLabelFormat(0), "Level {0}");
    EXPECT_EQ(multi->GetLabelFormat(1), "");
    EXPECT_EQ(multi->GetLabelFormat(2), "");
    multi->Ids() = {"Greeting"};
    multi->SetLabel();
    EXPECT_EQ(multi->GetLabel()->Text(), "Hello");
}

TEST_F(LabelTest, ShadowLabelCopiesItsParentOnTheNextFrameAndAfterSync) {
    auto* label = MakeLabel("L", "first");
    auto* shadowLabel = MakeLabel("Shadow", "template", label->gameObject());
    auto* shadow = shadowLabel->gameObject()->AddComponent<TibShadowLabel>();
    // Adding the component blanks the template text at once, and the parent's text follows a frame
    // later. After that first copy, a change of the parent shows only after Sync and another
    // frame.
    EXPECT_EQ(shadowLabel->Text(), "");
    engine.Step();
    EXPECT_EQ(shadowLabel->Text(), "first");
    label->SetText("second");
    engine.Step();
    EXPECT_EQ(shadowLabel->Text(), "first");
    shadow->Sync();
    engine.Step();
    EXPECT_EQ(shadowLabel->Text(), "second");
}

TEST_F(LabelTest, ExtNumberLabelCountsWithSeparators) {
    auto* label = MakeLabel("N");
    auto* number = TibExtNumberLabel::Begin(label->gameObject(), 1.0f, 1234567);
    ASSERT_NE(number, nullptr);
    // Nine frames make 1.125 s, just past the duration of 1 s, so the count has reached its end.
    engine.Step(9, 0.125);
    EXPECT_EQ(label->Text(), "1,234,567");
    EXPECT_EQ(number->value(), 1234567);

    // Halfway through a linear count from 0 to 5: 2.5 truncated.
    number->SetNumber(0);
    number->SetPrefix("+");
    number->SetPostfix(" coins");
    number->SetNewNumber(5);
    engine.Step(4, 0.125);
    EXPECT_EQ(label->Text(), "+2 coins");
    engine.Step(5, 0.125);
    EXPECT_EQ(label->Text(), "+5 coins");

    // Without a duration the end shows at once and the tween stops.
    auto* quick = TibExtNumberLabel::Begin(MakeLabel("Q")->gameObject(), 0, 42);
    EXPECT_EQ(quick->value(), 42);
    EXPECT_FALSE(quick->Enabled());
}

TEST_F(LabelTest, ExtNumberLabelWaitsUnlessItPlaysItself) {
    auto* label = MakeLabel("N", "9");
    auto* number = label->gameObject()->AddComponent<TibExtNumberLabel>();
    EXPECT_FALSE(number->Enabled());
    engine.Step(4, 0.125);
    EXPECT_EQ(label->Text(), "9");
}

TEST_F(LabelTest, NumberCounterCountsAtASteadyRateToItsEnd) {
    auto* label = MakeLabel("C", "0");
    auto* counter = label->gameObject()->AddComponent<NumberCounter>();
    counter->decimalPoint = 1;
    engine.Step();
    // 10 in 2 s is 5 per second, or 0.625 a frame. At the first check nine steps have run: 9 x
    // 0.625 = 5.625, shown as 5.6. Twelve more steps would lead to 13.125, so the count has to
    // stop at 10.
    counter->Variate(0, 10, 2);
    engine.Step(8, 0.125);
    EXPECT_EQ(label->Text(), "5.6");  // the first step runs at once, on the frame before
    engine.Step(12, 0.125);
    EXPECT_EQ(label->Text(), "10.0");
    EXPECT_FLOAT_EQ(counter->Shown(), 10.0f);

    // A negative number of decimals acts as zero. The counter rounds 7.6 to 8, whereas
    // TibExtNumberLabel above cuts 2.5 to 2.
    counter->SetDecimalPoint(-3);
    counter->SetNumber(7.6f);
    EXPECT_EQ(label->Text(), "8");
    counter->SetDecimalPoint(2);
    counter->Variate(3, 1);  // from the label's number
    engine.Step(12, 0.125);
    EXPECT_EQ(label->Text(), "3.00");
}

TEST_F(LabelTest, NumberCounterWithoutTimeShowsTheEndAtOnce) {
    auto* label = MakeLabel("C", "4");
    auto* counter = label->gameObject()->AddComponent<NumberCounter>();
    engine.Step();
    counter->Variate(4, 9, 0);
    EXPECT_EQ(label->Text(), "9");
    engine.Step(3, 0.125);
    EXPECT_EQ(label->Text(), "9");
}

// The comma makes the text unreadable as a number, so the counter takes 0, not 1 or 1234. Text
// grouped the way TibExtNumberLabel writes it therefore cannot serve as a starting number.
TEST_F(LabelTest, NumberCounterReadsAnUnreadableLabelAsZero) {
    auto* label = MakeLabel("C", "1,234");
    auto* counter = label->gameObject()->AddComponent<NumberCounter>();
    engine.Step();
    EXPECT_FLOAT_EQ(counter->Shown(), 0.0f);
    counter->Variate(2, 1);
    engine.Step(10, 0.125);
    EXPECT_EQ(label->Text(), "2");
}

}  // namespace
