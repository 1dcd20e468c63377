/*
 * Drives the in-game log console through its buttons and its log entry point and checks what it
 * keeps, counts, shows, searches and exports. A message goes from LogEvent, or from the engine log
 * once attached, into the kept list, and from there through the type filters and the search word
 * into a list view with a limited number of reused rows. The tests read the kept list with
 * GetListLog and the visible side through the row cells. The tool starts hidden with no useful
 * filter on, so tests that look at rows first call OnClickClose and then switch filters on. The
 * last two tests cover the frame counter and the drawn gesture.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Build.h"
#include "core/FPSCalculate.h"
#include "core/LogExtension.h"
#include "data/SettingsSource.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Input.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Root.h"
#include "engine/tests/EngineFixture.h"
#include "ui/TibTextList.h"
#include "ui/console/InGameLog.h"
#include "ui/console/InGameLogTemplates.h"
#include "ui/console/TibLog.h"
#include "ui/console/TibLogTextList.h"
#include "ui/console/TibSearchLog.h"

using engine::GameObject;

namespace {

// The full wrapper that SplitColor takes off: size and colour tags in front with a valid hex
// colour, and both closing tags at the very end.
const std::string kWrappedHello = "<size=30><color=#ff0000>Hello!</color></size>";

// The console template under a UI root, on the fixed text metric, exporting into a fresh folder.
class ConsoleTest : public enginetest::EngineTest {
protected:
    ConsoleTest() {
        gui::FontMetrics::SetDefault(std::make_shared<gui::FixedFontMetrics>());
        // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern has
        // to be a writable string and dir is read from it only after the call has succeeded.
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-console-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        engine::Application::SetDataPath(dir.string());
        RegisterInGameLogTemplates();
        auto* uiRoot = GameObject::Create("UI Root");
        uiRoot->AddComponent<gui::Root>();
        console = engine::Resources::Instantiate(kInGameLogTemplate, uiRoot)->GetComponent<InGameLog>();
        engine.Step();
    }
    // The objects go first, while the fixed metric is still installed, and only then does the
    // metric return to its default. The clock reset undoes the fixed time set by the export test.
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    ~ConsoleTest() override {
        engine.DestroyAll();
        gui::FontMetrics::SetDefault(nullptr);
        engine::WallClock::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The rows the list shows, in line order, as "<icon> <text>".
    std::vector<std::string> Rows() const {
        // Rows are reused while scrolling, so the order of the cells need not be the order of the
        // lines. Each text is paired with its line index, and sorting the pairs restores the line
        // order.
        std::vector<std::pair<int, std::string>> rows;
        for (const auto& c : console->TextList->GetListTextCell()) {
            auto* row = c.label->GetComponent<TibLog>();
            rows.push_back({c.index, row->BG_WarnIcon->SpriteName() + " " + c.label->Text()});
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    void Feed() {
        console->LogEvent("first log", "at a()", LogType::Log);
        console->LogEvent("a warning", "at b()", LogType::Warning);
        console->LogEvent("an error", "at c()", LogType::Error);
        console->LogEvent("second log", "at d()", LogType::Log);
    }

    // Data path of the running test; exports land in its logfolder subfolder.
    std::filesystem::path dir;
    // Belongs to the engine's object tree, so it is valid only until DestroyAll in the destructor.
    InGameLog* console = nullptr;
};

TEST_F(ConsoleTest, MessagesAreKeptByTypeAndCounted) {
    struct Case {
        LogType type;
        TibLogType kept;
    };
    // Assert and Exception have no type of their own in the console and are kept as LOG. With the
    // plain Log message that makes 3 of the 5, which is the count and label text expected below.
    const Case cases[] = {{LogType::Error, TibLogType::ERROR},
                          {LogType::Assert, TibLogType::LOG},
                          {LogType::Warning, TibLogType::WARNING},
                          {LogType::Log, TibLogType::LOG},
                          {LogType::Exception, TibLogType::LOG}};
    for (const Case& c : cases) console->LogEvent("message", "", c.type);
    ASSERT_EQ(console->GetListLog().size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(console->GetListLog()[i].logType, cases[i].kept) << i;
    EXPECT_EQ(console->LogCount(), 3u);
    EXPECT_EQ(console->WarningCount(), 1u);
    EXPECT_EQ(console->ErrorCount(), 1u);
    EXPECT_EQ(console->LogLabel->Text(), "3");
    EXPECT_EQ(console->WarningLabel->Text(), "1");
    // ELSE is what a default-constructed entry carries, so an entry that never went through
    // LogEvent can be told from a kept one.
    EXPECT_EQ(Log().logType, TibLogType::ELSE);
    EXPECT_EQ(InGameLog::GetInstance(), console);

    // Clearing has to reach the list, the counters and the labels together; a label left at "1"
    // would no longer match the empty list.
    console->OnClickClear();
    EXPECT_TRUE(console->GetListLog().empty());
    EXPECT_EQ(console->ErrorLabel->Text(), "0");
    EXPECT_EQ(console->LogCount(), 0u);
}

TEST_F(ConsoleTest, TheColourWrapperIsTakenOffOnlyWhenWhole) {
    struct Case {
        std::string message, color, text;
    };
    // When the wrapper is broken in any way the message comes back unchanged with the colour
    // [000000]. That covers a missing head, a colour that is not hex, and text after the closing
    // tags.
    const Case cases[] = {
        {kWrappedHello, "[ff0000]", "Hello!"},
        {"plain text", "[000000]", "plain text"},
        {"</color></size>", "[000000]", "</color></size>"},  // a tail without a head
        {"<size=30><color=#zzzzzz>Hello!</color></size>", "[000000]",
         "<size=30><color=#zzzzzz>Hello!</color></size>"},
        {"<size=30><color=#00ff00>a</color></size> and more", "[000000]",
         "<size=30><color=#00ff00>a</color></size> and more"},
    };
    for (const Case& c : cases) {
        std::string color, text;
        InGameLog::SplitColor(c.message, color, text);
        EXPECT_EQ(color, c.color) << c.message;
        EXPECT_EQ(text, c.text) << c.message;
    }
    console->LogEvent(kWrappedHello, "", LogType::Log);
    // Text() puts the colour in front of the stripped message, so "[ff0000]" and "Hello!" become
    // one label string.
    EXPECT_EQ(console->GetListLog().back().Text(), "[ff0000]Hello!");
}

TEST_F(ConsoleTest, FiltersChooseTheTypesShownAndRebuildTheList) {
    Feed();
    // The same button shows and hides the tool, so each call flips the state left by the one
    // before.
    console->OnClickClose();  // shows the tool
    ASSERT_TRUE(console->IsShowLogTool());
    EXPECT_TRUE(console->LogWindow->ActiveSelf());
    // With the starting mask none of the four fed messages passes, so each type has to be switched
    // on before its rows appear.
    EXPECT_EQ(console->LogMask(), 8);
    EXPECT_TRUE(Rows().empty());  // nothing made from a log message is ELSE

    console->OnShowWarning();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"warning_icon [000000]a warning"}));
    // Filters add up: with Warning already on, these two bring back all four messages, in the
    // order they arrived and not grouped by type.
    console->OnShowLog();
    console->OnShowError();
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"log_icon [000000]first log", "warning_icon [000000]a warning",
                                        "error_icon [000000]an error", "log_icon [000000]second log"}));
    // Each filter button is a toggle, so the second press removes the one warning and leaves 4 - 1
    // = 3 rows.
    console->OnShowWarning();  // off again
    EXPECT_EQ(Rows().size(), 3u);
    // Shown messages arrive at once; the rows alternate their background.
    console->LogEvent("late error", "", LogType::Error);
    EXPECT_EQ(Rows().back(), "error_icon [000000]late error");
    // Messages kept while the tool is hidden show when it opens again.
    console->OnClickClose();
    console->LogEvent("while hidden", "", LogType::Error);
    console->OnClickClose();
    EXPECT_EQ(Rows().back(), "error_icon [000000]while hidden");
    // Five rows are showing now: first log, an error, second log, late error and while hidden. The
    // background follows the position among the shown rows, not the index in the kept list, so the
    // hidden warning does not disturb the alternation.
    std::vector<bool> backgrounds;
    for (const auto& c : console->TextList->GetListTextCell())
        backgrounds.push_back(c.label->GetComponent<TibLog>()->BG_Sprite->Enabled());
    EXPECT_EQ(backgrounds, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(ConsoleTest, SelectingARowMarksItAndShowsItsStackTrace) {
    Feed();
    console->OnClickClose();
    console->OnShowLog();
    console->OnShowError();
    // With Log and Error on and Warning off, the cells hold "first log", "an error" and "second
    // log". The second cell is therefore the third message fed, whose stack is "at c()".
    const auto& cells = console->TextList->GetListTextCell();
    auto* first = cells[0].label->GetComponent<TibLog>();
    auto* second = cells[1].label->GetComponent<TibLog>();
    first->OnClick();
    // Selection is shown twice, by the [ffffff] prefix in place of the message's own colour and by
    // the marker object. Selecting another row must undo both on the old one.
    EXPECT_EQ(cells[0].label->Text(), "[ffffff]first log");
    EXPECT_TRUE(first->BG_Selected->gameObject()->ActiveSelf());
    second->OnClick();
    EXPECT_EQ(cells[0].label->Text(), "[000000]first log");
    EXPECT_FALSE(first->BG_Selected->gameObject()->ActiveSelf());
    // The selected row is held in a static shared by all rows, which is how a click on one row can
    // find the one to unmark.
    EXPECT_EQ(TibLog::CurrentLog.get(), second);
    std::vector<std::string> traces;
    for (const auto& c : console->StackTrace->GetListTextCell()) traces.push_back(c.label->Text());
    // The trace list is added to and not replaced: the trace of the first click is still there
    // above the second.
    EXPECT_EQ(traces, (std::vector<std::string>{"at a()", "at c()"}));
}

TEST_F(ConsoleTest, SearchIgnoresCaseAndTheFieldStripsMarkup) {
    console->LogEvent("Hello world", "", LogType::Log);
    console->LogEvent("say HELLO", "", LogType::Warning);
    console->LogEvent("goodbye", "", LogType::Log);
    console->OnClickClose();
    console->OnShowLog();
    console->OnShowWarning();
    console->OnClickSearch();
    engine.Step();
    auto* search = console->SearchWindow->GetComponentInChildren<TibSearchLog>();
    ASSERT_NE(search, nullptr);
    // Both the tag and the mixed case must be dealt with for this to match. What is left, "hello"
    // without regard to case, is found in the first two messages and not in "goodbye".
    search->mInput->SetValue("[ff0000]hElLo");
    search->mInput->Submit();
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"log_icon [000000]Hello world", "warning_icon [000000]say HELLO"}));
    // A submit empties the field, so the direct OnSubmit call that follows runs with an empty
    // word.
    EXPECT_EQ(search->mInput->Value(), "");
    // An empty word leaves the list alone; hiding the search window shows everything again.
    search->OnSubmit();
    EXPECT_EQ(Rows().size(), 2u);
    // The button that opened the search window now hides it, which drops the search word but keeps
    // the filters, so "goodbye" is back as the third row.
    console->OnClickSearch();
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(ConsoleTest, ThousandsOfMessagesReuseTheRowsAndScrolledRowsShowTheirOwnMessage) {
    console->OnClickClose();
    console->OnShowLog();
    console->OnShowWarning();
    console->OnShowError();
    const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error};
    // The types repeat in threes and all three filters are on, so nothing is left out and a row's
    // line index equals its index in the kept list. The lookup by c.index further down depends on
    // this.
    for (int i = 0; i < 2000; ++i) console->LogEvent("message " + std::to_string(i), "", types[i % 3]);
    engine.Step();
    TibLogTextList* list = console->TextList.get();
    // The number of rows is bounded by the view and not by the messages: 30 rows serve 2000 lines.
    // Counting the TibLog components as well shows that no further rows were created beside the
    // listed cells.
    EXPECT_EQ(list->GetListTextCell().size(), 30u);
    EXPECT_EQ(list->gameObject()->GetComponentsInChildren<TibLog>().size(), 30u);
    // At the bottom the newest message has its row.
    EXPECT_TRUE(std::any_of(list->GetListTextCell().begin(), list->GetListTextCell().end(),
                            [](const auto& c) { return c.index == 1999; }));
    // 100 rows up, one row's height per frame, then check every row against its message.
    for (int frame = 0; frame < 100; ++frame) {
        // A negative y moves towards older messages. Moving a single row height per frame lets the
        // list rebind its rows step by step, as a real drag would.
        list->ScrollView->MoveRelative({0, -static_cast<float>(list->FontSize), 0});
        engine.Step();
    }
    for (const auto& c : list->GetListTextCell()) {
        // A reused row must have its text, its stored entry and its icon all replaced; checking
        // the three separately catches a rebind that forgets one.
        const Log& expected = console->GetListLog()[c.index];
        auto* row = c.label->GetComponent<TibLog>();
        EXPECT_EQ(c.label->Text(), expected.Text()) << c.index;
        EXPECT_EQ(row->tibLog.condition, expected.condition);
        EXPECT_EQ(row->BG_WarnIcon->SpriteName(), TibLogTextList::IconName(expected.logType));
    }
    // Scrolled up, new messages are kept and counted but do not move the view.
    const float at = list->ScrollView->transform().LocalPosition().y;
    console->LogEvent("newest", "", LogType::Error);
    // The comparison is exact on purpose: the position must be untouched, not merely close.
    EXPECT_EQ(list->ScrollView->transform().LocalPosition().y, at);
    EXPECT_EQ(list->GetTextListSize(), 2001);
}

TEST_F(ConsoleTest, SecretsOnTheLogPathAreNeverKeptInTheClear) {
    SettingsSource settings;
    // Only the third message below contains this configured value, and it does so in the middle of
    // a sentence. The first two carry values that are in no setting, and the last is ordinary and
    // must pass unchanged.
    settings.Set("matchmaking_secret_key", "S3cretValue42");
    Build::ApplySettings(settings);
    console->AttachToEngineLog();
    LogExtension::Log(std::string("psess-1234-abcd"), "PlayerSessionId");
    LogExtension::Log(std::string("tok-987"), "SignInToken", LogType::Warning);
    engine::Log::Error("signing failed with S3cretValue42 in the request");
    LogExtension::Log(5, "Noti count");
    engine.Step();
    std::vector<std::string> kept;
    for (const Log& l : console->GetListLog()) kept.push_back(l.condition);
    EXPECT_EQ(kept,
              (std::vector<std::string>{"PlayerSessionId : ********", "SignInToken : ********",
                                        "signing failed with ******** in the request", "Noti count : 5"}));
    EXPECT_EQ(console->GetListLog()[1].logType, TibLogType::WARNING);
    EXPECT_EQ(console->GetListLog()[2].logType, TibLogType::ERROR);
    // The console stops listening before its object is destroyed by the fixture, and the settings,
    // which are static, are cleared so the next test does not inherit them.
    console->DetachFromEngineLog();
    Build::ResetSettings();
}

TEST_F(ConsoleTest, ExportWritesOneCsvLinePerMessageQuotedWhereNeeded) {
    // A zero offset and a stopped clock make the file name predictable: 2026-03-04 05:06:07
    // becomes 20260304050607.
    engine::WallClock::SetLocalOffset(0);
    engine::WallClock::SetFixed(engine::DateTime(2026, 3, 4, 5, 6, 7));
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // With nothing kept, the export still writes a file holding just the header line.
    const std::string empty = console->Export();
    EXPECT_EQ(empty, (dir / "logfolder" / "20260304050607.csv").string());
    EXPECT_EQ(read(empty), "Type, Message, Stack\n");

    console->LogEvent("plain", "at a()", LogType::Log);
    console->LogEvent("a, \"quoted\" one", "line 1\nline 2", LogType::Error);
    // The clock has not moved, so the name is already taken and the second export gets the suffix
    // _1.
    const std::string full = console->Export();
    EXPECT_EQ(full, (dir / "logfolder" / "20260304050607_1.csv").string());  // the first one stays
    // The message is quoted only when it has to be, here for its comma and quotes, while the stack
    // is quoted even when plain. Quotes inside a field are doubled, and a line break stays as it
    // is between the quotes.
    EXPECT_EQ(read(full),
              "Type, Message, Stack\n"
              "LOG,plain,\"at a()\"\n"
              "ERROR,\"a, \"\"quoted\"\" one\",\"line 1\nline 2\"\n");

    // A folder that leads out of the data path is refused, and the empty string is how Export
    // reports that.
    console->LogFileFolder = "../outside";
    EXPECT_EQ(console->Export(), "");
}

TEST_F(ConsoleTest, TheFrameCounterShowsOnTheSecondPressAndCountsRealSeconds) {
    // The first press leaves the counter hidden; it takes the second one to show it.
    console->OnClickFPS();
    EXPECT_FALSE(console->IsShowFPS());
    EXPECT_FALSE(console->FPS_InGame->ActiveSelf());
    console->OnClickFPS();
    EXPECT_TRUE(console->FPS_InGame->ActiveSelf());
    auto* counter = console->FPS_InGame->GetComponent<FPSCalculate>();
    // The counter's first frame is not part of the count. The eight frames after it last 8 x 0.125
    // = 1 second, so one full second is measured and the result is 8.
    engine.Step(1, 0.125);  // its first frame
    engine.Step(8, 0.125);
    EXPECT_EQ(counter->FrameCount(), 8u);
    EXPECT_EQ(console->FPS_InGame->GetComponentInChildren<gui::Label>()->Text(), "8");
}

TEST_F(ConsoleTest, ALongClosedStrokeIsTheGestureAndAZigZagIsNot) {
    // Plays one stroke, one point per frame, and asks for the gesture after every frame, since it
    // may be reported at any point along the way.
    auto stroke = [&](const std::vector<gui::Vector2>& points) {
        bool done = false;
        gui::Input::Press(-1, points[0]);
        engine.Step();
        done |= console->isGestureDone();
        for (size_t i = 1; i < points.size(); ++i) {
            gui::Input::Move(-1, points[i]);
            engine.Step();
            done |= console->isGestureDone();
        }
        gui::Input::Release(-1, points.back());
        engine.Step();
        // This answer is dropped on purpose: the call lets the console see the released pointer,
        // so that the next stroke does not continue this one.
        console->isGestureDone();
        return done;
    };
    std::vector<gui::Vector2> circle, zigzag, small;
    // The circle has 41 points because the last must fall on the first again: i = 0 and i = 40 are
    // the same angle. The zigzag jumps 300 units up or down at each step, some 12000 in all
    // against about 2260 for the circle, so length alone must not be enough.
    for (int i = 0; i <= 40; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 40.0f;
        circle.push_back({360 + 360 * std::cos(a), 640 + 360 * std::sin(a)});
        zigzag.push_back({100.0f + 15.0f * static_cast<float>(i), i % 2 ? 700.0f : 400.0f});
    }
    // A straight line of 400 units that never comes back to its start.
    for (int i = 0; i < 9; ++i) small.push_back({100.0f + 50.0f * static_cast<float>(i), 100});
    EXPECT_TRUE(stroke(circle));
    EXPECT_FALSE(stroke(zigzag));
    EXPECT_FALSE(stroke(small));
}

}  // namespace
