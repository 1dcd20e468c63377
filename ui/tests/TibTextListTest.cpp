#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Input.h"
#include "engine/gui/Label.h"
#include "engine/tests/EngineFixture.h"
#include "ui/TextListTemplates.h"
#include "ui/TibTextList.h"

using engine::GameObject;

namespace {

constexpr int kWindow = 300;  // the window's height; lines are 52 high (fixed metric, font 52)
constexpr int kLine = 52;

std::string Line(int i) {
    return "line " + std::to_string(i);
}

// A text list whose window's top-left corner is at the screen's (20, 1000).
class TextListTest : public enginetest::EngineTest {
protected:
    TextListTest() {
        gui::FontMetrics::SetDefault(std::make_shared<gui::FixedFontMetrics>());
        RegisterTextListTemplates();
        auto* screen = GameObject::Create("Screen");
        screen->transform().SetLocalPosition({20, 1000, 0});
        list = BuildTextList(screen, "List", 680, kWindow, 1);
        engine.Step();
    }
    ~TextListTest() override {
        engine.DestroyAll();
        gui::FontMetrics::SetDefault(nullptr);
    }

    int ScrollY() const { return static_cast<int>(list->ScrollView->transform().LocalPosition().y); }
    void Scroll(float dy, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            list->ScrollView->MoveRelative({0, dy, 0});
            engine.Step();
        }
    }
    // Every cell shows the line its index names, at that line's place; every line that reaches into
    // the window has a cell.
    void ExpectConsistent() {
        std::vector<bool> shown(list->GetTextListSize(), false);
        for (const auto& c : list->GetListTextCell()) {
            ASSERT_TRUE(c.label);
            EXPECT_EQ(c.label->Text(), Line(c.index));
            EXPECT_EQ(static_cast<int>(c.label->transform().LocalPosition().y), -kLine * c.index) << c.index;
            shown[c.index] = true;
        }
        const int first = std::max(0, ScrollY() / kLine - 1);
        const int last = std::min(list->GetTextListSize(), (ScrollY() + kWindow) / kLine + 2);
        for (int i = first; i < last; ++i) {
            int top = ScrollY() - kLine * i, bottom = top - kLine;
            if (bottom < 0 && top > -kWindow) {
                EXPECT_TRUE(shown[i]) << "line " << i << " is in the window";
            }
        }
    }
    int LabelObjects() const {
        return static_cast<int>(list->gameObject()->GetComponentsInChildren<gui::Label>().size());
    }

    TibTextList* list = nullptr;
};

TEST_F(TextListTest, FewLinesEachHaveACellAndNeedNoScrolling) {
    for (int i = 0; i < 3; ++i) list->Add(Line(i));
    engine.Step();
    EXPECT_EQ(list->GetListTextCell().size(), 3u);
    EXPECT_EQ(ScrollY(), 0);
    ExpectConsistent();
}

TEST_F(TextListTest, ManyLinesReuseTheCellsAndTheViewFollowsTheNewest) {
    gui::Label* last = nullptr;
    for (int i = 0; i < 50; ++i) last = list->Add(Line(i));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Text(), Line(49));
    EXPECT_EQ(list->ChangedCell()->index, 49);
    EXPECT_EQ(list->GetListTextCell().size(), 10u);
    // The newest line ends 24 units above the window's lower edge.
    EXPECT_EQ(ScrollY() + static_cast<int>(last->transform().LocalPosition().y) - kLine, -kWindow + 24);
    engine.Step();
    EXPECT_EQ(LabelObjects(), 10);
    ExpectConsistent();
    // A line taller than the bottom margin (three wrapped lines) is followed too.
    gui::Label* tall = list->Add(std::string(60, 'x'));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->Height(), 3 * kLine);
    EXPECT_EQ(ScrollY() + static_cast<int>(tall->transform().LocalPosition().y) - 3 * kLine, -kWindow + 24);
}

TEST_F(TextListTest, ScrollingThroughThousandsOfLinesMovesOneCellAFrame) {
    for (int i = 0; i < 2000; ++i) list->Add(Line(i));
    engine.Step();
    const int bottomY = ScrollY();
    // 300 lines up, 50 units a frame: never more than one cell moves, and it keeps up.
    while (ScrollY() > bottomY - 300 * kLine) {
        Scroll(-50);
        ExpectConsistent();
    }
    Scroll(0, 3);
    ExpectConsistent();
    EXPECT_EQ(LabelObjects(), 10);
    // And back down to the newest.
    while (ScrollY() < bottomY) {
        Scroll(50);
        ExpectConsistent();
    }
    Scroll(0, 3);
    ExpectConsistent();
    EXPECT_EQ(LabelObjects(), 10);
}

TEST_F(TextListTest, ScrolledUpTheViewStopsFollowingAndTheLinesComeInWhenScrolledTo) {
    for (int i = 0; i < 40; ++i) list->Add(Line(i));
    engine.Step();
    Scroll(-40, 5);  // 200 units up: the newest line lies more than 100 below the window
    const int readingAt = ScrollY();
    for (int i = 40; i < 60; ++i) EXPECT_EQ(list->Add(Line(i)), nullptr);
    engine.Step();
    EXPECT_EQ(ScrollY(), readingAt);
    EXPECT_EQ(list->GetTextListSize(), 60);
    ExpectConsistent();
    // Scrolling down brings the kept lines in, in order; once the newest is in view the list
    // follows again.
    while (ScrollY() - kLine * 60 < -kWindow) {
        Scroll(20);
        ExpectConsistent();
    }
    Scroll(0, 3);
    gui::Label* next = list->Add(Line(60));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(static_cast<int>(next->transform().LocalPosition().y), -kLine * 60);
    EXPECT_GE(ScrollY() - kLine * 61, -kWindow);
    for (int i = 61; i < 70; ++i) list->Add(Line(i));
    EXPECT_EQ(ScrollY() - kLine * 70, -kWindow + 24);
    engine.Step();
    ExpectConsistent();
}

TEST_F(TextListTest, APoolTooSmallForTheWindowKeepsTheNewestLine) {
    list->CellCount = 6;  // 312 units of rows for a 300 window with 100 margins
    for (int i = 0; i < 50; ++i) list->Add(Line(i));
    engine.Step(5);
    EXPECT_EQ(LabelObjects(), 6);
    int newest = -1;
    for (const auto& c : list->GetListTextCell()) newest = std::max(newest, c.index);
    EXPECT_EQ(newest, 49);
    EXPECT_NE(list->Add(Line(50)), nullptr);
}

TEST_F(TextListTest, TextSizeChangesLayTheCellsOutAgain) {
    for (int i = 0; i < 30; ++i) list->Add(Line(i));
    engine.Step();
    EXPECT_EQ(list->SetTextSizeUp(4), 56);
    const auto& cells = list->GetListTextCell();
    for (const auto& c : cells) EXPECT_EQ(c.label->Height(), 56);
    // Contiguous from the highest cell down.
    std::vector<const TibTextList::TextCell*> byLine;
    for (const auto& c : cells) byLine.push_back(&c);
    std::sort(byLine.begin(), byLine.end(), [](auto* a, auto* b) { return a->index < b->index; });
    for (size_t k = 1; k < byLine.size(); ++k)
        EXPECT_EQ(byLine[k]->label->transform().LocalPosition().y,
                  byLine[k - 1]->label->transform().LocalPosition().y - 56);
    EXPECT_EQ(list->SetTextSizeDown(4), 52);
    // Down also puts the window back on the content's top.
    EXPECT_EQ(ScrollY(), -static_cast<int>(byLine.front()->label->transform().LocalPosition().y));
    // Never below one unit, however often it is lowered.
    EXPECT_EQ(list->SetTextSizeDown(100), TibTextList::kMinFontSize);
    EXPECT_EQ(list->SetTextSize(30), 30);
}

TEST_F(TextListTest, ClearStartsAgainAtLineZero) {
    for (int i = 0; i < 25; ++i) list->Add(Line(i));
    engine.Step();
    list->Clear();
    EXPECT_EQ(ScrollY(), 0);
    gui::Label* first = list->Add("again");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list->GetListTextCell().size(), 1u);
    EXPECT_EQ(list->GetListTextCell()[0].index, 0);
    EXPECT_EQ(first->transform().LocalPosition().y, 0.0f);
    engine.Step();
    EXPECT_EQ(LabelObjects(), 1);
}

TEST_F(TextListTest, ADragOnALineScrollsTheList) {
    for (int i = 0; i < 30; ++i) list->Add(Line(i));
    engine.Step();
    const int before = ScrollY();
    gui::Input::Press(-1, {100, 900});
    gui::Input::Move(-1, {100, 800});
    engine.Step();
    EXPECT_LT(ScrollY(), before);
    gui::Input::Release(-1, {100, 800});
    engine.Step(30);
    ExpectConsistent();
}

TEST_F(TextListTest, WithoutItsSettingsTheListLogsAndKeepsQuiet) {
    int errors = 0;
    int id = engine::Log::AddListener(
        [&](engine::LogLevel l, const std::string&) { errors += l == engine::LogLevel::Error; });
    auto* bare = GameObject::Create("Bare")->AddComponent<TibTextList>();
    engine.Step();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(bare->Add("text"), nullptr);
    engine.Step();
    EXPECT_TRUE(bare->GetListTextCell().empty());
    engine::Log::RemoveListener(id);
}

}  // namespace
