// The driver against a small scene of its own: what it finds, what it refuses to touch and why,
// and that its taps, holds, drags and back key arrive as a player's would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Time.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/Driver.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/EventReceiver.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Label.h"
#include "engine/gui/tests/GuiFixture.h"

using namespace guitest;
using drive::Driver;
using drive::DriveScript;
using drive::Target;

namespace {

// Writes what reaches it to a shared log.
class Probe : public engine::Component, public gui::EventReceiver {
public:
    // The log is borrowed from the fixture, and all probes of a test append to the same one, so
    // the order of entries across objects can be checked.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnClick() override { Note("click"); }
    void OnDragStart() override { Note("dragstart"); }
    void OnDrop(GameObject* g) override { Note("drop:" + (g ? g->Name() : "-")); }
    // Notes "held" once per press, after the touch has rested on this object for half a second.
    // The pointer -1 is the driver's default; when its touch is gone, held_ is cleared for the
    // next press.
    void Update() override {
        if (gui::Input::GetKeyDown(gui::KeyCode::Escape)) Note("back");
        auto* t = gui::EventSystem::GetTouch(-1);
        if (!t) held_ = false;
        if (t && !held_ && t->pressed.get() == gameObject() &&
            engine::Time::RealtimeSinceStartup() - t->pressTime >= 0.5) {
            held_ = true;
            Note("held");
        }
    }
    // Entries read "BtnPlay.click". A drop is noted by the object that receives it, with the
    // dragged one after the colon: "Cover.drop:BtnPlay".
    void Note(const std::string& what) { log_->push_back(gameObject()->Name() + "." + what); }

private:
    std::vector<std::string>* log_;
    bool held_ = false;
};

// Gives each test three buttons on a lower panel and one on a popup above: one can be touched, one
// is off screen, one is hidden under the popup's. Expected positions count from the top of a
// screen 1280 high, so a button at y 900 is reported at 380.
class DriverTest : public GuiTest {
protected:
    // A 200 x 80 button with a caption, at a screen point (the panel sits at the origin).
    GameObject* Button(GameObject* parent, const std::string& name, const std::string& caption, Vector3 pos,
                       int depth = 1) {
        auto* s = MakeSprite(parent, name, 200, 80, depth, "white", pos);
        s->SetAutoResizeBoxCollider(true);
        s->gameObject()->AddComponent<Probe>(&log);
        // The caption is a child without a collider, so a text target resolves to the label while
        // the touch lands on the button.
        auto* label = GameObject::Create("Label", s->gameObject())->AddComponent<gui::Label>();
        label->SetText(caption);
        // One deeper than the sprite, so that the caption is drawn over its button.
        label->SetDepth(depth + 1);
        label->SetDimensions(180, 40);
        return s->gameObject();
    }
    void SetUp() override {
        screen = MakePanel("Screen", 0);
        Button(screen, "BtnPlay", "[ffcc00]Play[-] now", {360, 200, 0});
        // Above the upper edge of the screen at 1280, so its centre is out of reach while the
        // object stays active.
        Button(screen, "BtnFar", "Far", {360, 1500, 0});
        Button(screen, "BtnUnder", "Under", {360, 900, 0});
        auto* popup = MakePanel("Popup", 10);
        // It shares its centre with BtnUnder and at double scale spans 400 x 160, which hides the
        // 200 x 80 button fully.
        Button(popup, "Cover", "Cover", {360, 900, 0})->transform().SetLocalScale({2, 2, 1});
        // One frame runs over the new objects before a test looks at them.
        engine.Step(1, 1.0 / 60);
    }
    // With the default host, each frame is run by the engine itself, no picture can be taken, and
    // with no pace set nothing sleeps in real time.
    Driver driver{engine};
    std::vector<std::string> log;
    GameObject* screen = nullptr;
};

TEST_F(DriverTest, FindsByPathAndShownTextAndSaysWhyItCannotTouch) {
    EXPECT_EQ(driver.Find(Target::Path("Screen/BtnPlay"))->Name(), "BtnPlay");
    // BtnPlay has the parent Screen, so the anchored name is not at a root.
    EXPECT_EQ(driver.Find(Target::Path("/BtnPlay")), nullptr) << "a leading slash anchors at a root";
    // The object found is the label, hence the step up to its parent for the button's name.
    EXPECT_EQ(driver.Find(Target::Text("Play now"))->Parent()->Name(), "BtnPlay") << "markup is not read";
    // No label reads exactly "Play", so the partial matches are used.
    EXPECT_EQ(driver.Find(Target::Text("Play"))->Parent()->Name(), "BtnPlay") << "part of a text";
    // The label takes no touches itself; the hit on BtnPlay, its nearest ancestor with a collider,
    // counts as reaching it.
    EXPECT_EQ(driver.Blocker(Target::Text("Play now")), "");

    // One case for each kind of refusal. Reasons about a found object give its full path, though
    // the target was written short; those about a missing one repeat the target. The off-screen y
    // is 1280 - 1500 = -220.
    struct Case {
        Target target;
        std::string why;
    } cases[] = {
        {Target::Path("BtnFar"), "Screen/BtnFar is off screen at (360, -220)"},
        {Target::Path("BtnUnder"), "Screen/BtnUnder is covered by Popup/Cover at (360, 380)"},
        {Target::Path("Nothing"), "no object at Nothing"},
        {Target::Text("Quit"), "no text \"Quit\" is shown"},
        {Target::Point(800, 10), "800,10 is off screen"},
    };
    for (auto& c : cases) EXPECT_EQ(driver.Blocker(c.target), c.why) << c.target.Describe();

    screen->FindChild("BtnPlay")->GetComponent<gui::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(driver.Blocker(Target::Path("BtnPlay")), "Screen/BtnPlay is disabled");
    screen->FindChild("BtnPlay")->GetComponent<gui::BoxCollider>()->SetEnabled(true);
    screen->FindChild("BtnPlay")->GetComponent<gui::Widget>()->SetAlpha(0);
    engine.Step(1, 1.0 / 60);
    // rfind from position 0 tests for a prefix, which leaves the printed alpha out of the
    // comparison.
    EXPECT_EQ(driver.Blocker(Target::Path("BtnPlay")).rfind("Screen/BtnPlay is not drawn", 0), 0u);
    // The alpha is still 0 here, so this also checks that being inactive is reported before not
    // being drawn.
    screen->FindChild("BtnPlay")->SetActive(false);
    EXPECT_EQ(driver.Blocker(Target::Path("BtnPlay")), "Screen/BtnPlay is not active");
}

TEST_F(DriverTest, TapsHoldsDragsAndBacksThroughQueuedInput) {
    ASSERT_TRUE(driver.Tap(Target::Text("Play now")));
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.click"}));
    // The refusal comes after the settle time has run out, as the driver first waits for the cover
    // to go away. No press is sent.
    auto refused = driver.Tap(Target::Path("BtnUnder"));
    EXPECT_EQ(refused.error, "tap BtnUnder: Screen/BtnUnder is covered by Popup/Cover at (360, 380)");

    log.clear();
    // 0.6 s is past the probe's half second, so "held" is noted while the touch is down and the
    // click follows on release.
    ASSERT_TRUE(driver.Hold(Target::Path("BtnPlay"), 0.6));
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.held", "BtnPlay.click"})) << "held still, then let go";

    log.clear();
    // The hold equals the probe's threshold exactly and still reaches it, because at least 31
    // frames run after the one that delivers the press. The path is 700 pixels long in 12 moves;
    // the release ends as a drop on Cover, with no click on BtnPlay.
    ASSERT_TRUE(driver.Drag(Target::Path("BtnPlay"), Target::Path("Cover"), 0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.held", "BtnPlay.dragstart", "Cover.drop:BtnPlay"}));

    log.clear();
    ASSERT_TRUE(driver.Back());
    // Three probes on Screen and one on Popup; BtnFar and BtnUnder hear the key too, since it is
    // not aimed at a position. A key seen as down for two frames would give 8.
    EXPECT_EQ(log.size(), 4u) << "every probe sees the back key once";
}

TEST_F(DriverTest, TypesIntoTheFieldATapSelected) {
    // Placed at y 600, clear of the buttons at 200 and 900, so that nothing covers the tap.
    auto* box = MakeSprite(screen, "Name", 300, 60, 3, "white", {360, 600, 0});
    box->SetAutoResizeBoxCollider(true);
    auto* field = box->gameObject()->AddComponent<gui::InputField>();
    field->label = GameObject::Create("Text", box->gameObject())->AddComponent<gui::Label>();
    field->SetValue("Bat");
    engine.Step(1, 1.0 / 60);
    ASSERT_TRUE(driver.Type("x"));
    EXPECT_EQ(field->Value(), "Bat") << "nothing selected yet";
    ASSERT_TRUE(driver.Tap(Target::Path("Name")));
    ASSERT_TRUE(driver.Key(gui::KeyCode::Backspace));
    ASSERT_TRUE(driver.Type("ts 2"));
    // Backspace turns "Bat" into "Ba", and the typed "ts 2" is added at the end.
    EXPECT_EQ(field->Value(), "Bats 2");
}

TEST_F(DriverTest, WaitsForWhatAppearsAndReadsWhatIsShown) {
    auto* late = Button(screen, "BtnLate", "Later", {360, 400, 0});
    late->SetActive(false);
    auto failed = driver.Wait(Target::Text("Later"), 0.5);
    // The inactive label is still found by its text, so the message can say why it is not shown
    // and not merely that no such text exists.
    EXPECT_EQ(failed.error, "waited 0.5 s for text:Later: Screen/BtnLate/Label is not active");

    // The timer sits on an object of its own, as the hidden button is inactive and is the thing to
    // be switched on.
    auto* owner = GameObject::Create("Timer", screen);
    struct Reveal : engine::Component {
        GameObject* what;
        explicit Reveal(GameObject* w) : what(w) {}
        void Update() override {
            if (engine::Time::GameTime() > 1.0) what->SetActive(true);
        }
    };
    owner->AddComponent<Reveal>(late);
    // The button appears once game time passes 1 s, well within the bound of 5.
    ASSERT_TRUE(driver.Wait(Target::Text("Later"), 5));
    // Their screen heights are 900, 400 and 200, and the highest comes first.
    EXPECT_EQ(driver.VisibleTexts(), (std::vector<std::string>{"Cover", "Later", "Play now"}))
        << "top to bottom; the covered and off-screen ones are not read";
    EXPECT_TRUE(driver.ExpectText("Play now"));
    EXPECT_EQ(driver.ExpectText("Under").error,
              "no text \"Under\" is shown; shown: \"Cover\", \"Later\", \"Play now\"");
    EXPECT_EQ(driver.SpriteOf(Target::Path("BtnPlay")), "white");
    // The path goes down to the label, because TextOf reads the label on the target itself and not
    // one below it.
    EXPECT_EQ(driver.TextOf(Target::Path("BtnPlay/Label")), "Play now");
    EXPECT_EQ(driver.TextOf(Target::Path("BtnUnder/Label")), "") << "covered";
    EXPECT_EQ(driver.TextOf(Target::Path("BtnFar/Label")), "") << "off screen";
    auto at = driver.Where(Target::Path("BtnPlay"));
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 360, 0.5f);
    // 1280 - 200, measured from the top edge.
    EXPECT_NEAR(at->y, 1080, 0.5f);
    EXPECT_FALSE(driver.Where(Target::Path("BtnFar")));
}

TEST(DriveScriptTest, ReadsEveryVerbAndNamesTheLineItCannotRead) {
    std::string error;
    auto script = DriveScript::Parse(
        "# first run\n"
        "tap text:\"Play now\"\n"
        "hold Lobby/Card 0.5\n"
        "drag Card 360,1000 0.6\n"
        "key back\n"
        "wait \"Popup/Btn OK\" 3\n"
        "expect-text \"Victory!\"\n"
        "screenshot home.png\n"
        "frames 30\n"
        "key backspace\n"
        "type \"Bats 2\"\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->Steps();
    // Eleven lines are given, and the comment line makes no step.
    ASSERT_EQ(s.size(), 10u);
    // The name "back" stands for Escape, the key that Probe listens for.
    EXPECT_EQ(s[3].key, gui::KeyCode::Escape);
    EXPECT_EQ(s[8].key, gui::KeyCode::Backspace);
    EXPECT_EQ(s[9].text, "Bats 2");
    EXPECT_EQ(s[0].target.value, "Play now");
    EXPECT_EQ(s[0].target.kind, Target::Kind::Text);
    // The second word of a drag may be a point, although the first is a path.
    EXPECT_EQ(s[2].to.kind, Target::Kind::Point);
    EXPECT_DOUBLE_EQ(s[2].seconds, 0.6);
    EXPECT_EQ(s[4].target.value, "Popup/Btn OK");
    EXPECT_EQ(s[5].text, "Victory!");
    EXPECT_EQ(s[7].frames, 30);

    // Blank lines are counted in the line numbers, as the second case shows. A block left open is
    // reported at the line that opens it, a stray end at its own line.
    struct Case {
        const char* text;
        const char* error;
    } bad[] = {
        {"tap", "line 1: cannot read \"tap\""},
        {"\nhold Card", "line 2: cannot read \"hold Card\""},
        {"hold Card soon", "line 1: hold takes SECONDS, not soon"},
        {"key home", "line 1: the keys are back, backspace and return"},
        {"tap \"Play", "line 1: a double quote is not closed"},
        {"frames 1.5", "line 1: frames takes a whole number"},
        {"jump Card", "line 1: cannot read \"jump Card\""},
        {"repeat 2\ntap Card", "line 1: repeat has no end"},
        {"if Card\nuntil Card 5\nend", "line 1: if has no end"},
        {"unless Card\n", "line 1: unless has no end"},
        {"tap Card\nend", "line 2: end closes no repeat, until, if or unless"},
        {"repeat twice\nend", "line 1: repeat takes a whole number"},
        {"until Card soon\nend", "line 1: until takes SECONDS, not soon"},
        {"save-text Card", "line 1: cannot read \"save-text Card\""},
        {"type-file code.txt soon", "line 1: type-file takes SECONDS, not soon"},
    };
    // The same `error` is reused, so each failed parse must replace the message of the one before.
    for (auto& c : bad) {
        EXPECT_FALSE(DriveScript::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(DriverTest, AScriptStopsAtTheFirstStepThatDoesNotHold) {
    std::string error;
    auto script = DriveScript::Parse("tap BtnPlay\ntap BtnUnder\ntap BtnPlay\n", &error);
    ASSERT_TRUE(script) << error;
    auto r = script->Run(driver);
    EXPECT_EQ(r.error, "line 2: tap BtnUnder: Screen/BtnUnder is covered by Popup/Cover at (360, 380)");
    // A single click shows that the third line, which would have succeeded, was not run.
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.click"}));
    EXPECT_FALSE(driver.Screenshot("x.png")) << "no window, no picture";
}

// Blocks: a repeat runs its steps N times, an if only when a player could touch its target, an
// unless only when its target is not shown, an until over and over until its target shows,
// within its bound of game time.
TEST_F(DriverTest, BlocksRepeatTestAndLoopUntilATargetShows) {
    auto* late = Button(screen, "BtnLate", "Later", {360, 400, 0});
    late->SetActive(false);
    struct Reveal : engine::Component {
        GameObject* what;
        double at;
        Reveal(GameObject* w, double t) : what(w), at(t) {}
        void Update() override {
            if (engine::Time::UnscaledTime() < at) return;
            what->SetActive(true);
            // Pushes the time out of reach, so the button can be hidden again further down and
            // stay hidden.
            at = 1e300;  // once
        }
    };
    // The time is set relative to now. The four taps of the repeat take at least 12 frames, and a
    // pass of the until that taps Cover at least 13, so several passes fit into the remaining part
    // of the second.
    GameObject::Create("Timer", screen)->AddComponent<Reveal>(late, engine::Time::UnscaledTime() + 1.0);
    std::string error;
    auto script = DriveScript::Parse(
        "repeat 2\n"
        "  tap BtnPlay\n"
        "  if BtnUnder\n"
        "    tap BtnUnder\n"
        "  end\n"
        "  unless BtnUnder\n"
        "    tap BtnFar\n"
        "  end\n"
        "  unless BtnFar\n"
        "    tap BtnPlay\n"
        "  end\n"
        "end\n"
        "until text:Later 5\n"
        "  if BtnFar\n"
        "    tap BtnFar\n"
        "  end\n"
        "  if Cover\n"
        "    tap Cover\n"
        "    frames 10\n"
        "  end\n"
        "end\n"
        "tap BtnLate\n",
        &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->Run(driver));
    // Makes sure the log is long enough before its first four entries are copied.
    ASSERT_GE(log.size(), 7u);
    // Each pass taps BtnPlay twice: once directly, and once in the block that runs because BtnFar
    // is not shown. BtnUnder fails the touch test of `if` but is shown for `unless`, so neither of
    // its blocks runs. Two passes make four clicks.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"BtnPlay.click", "BtnPlay.click", "BtnPlay.click", "BtnPlay.click"}))
        << "the covered button is never tapped; a covered one is shown, an off-screen one is not";
    EXPECT_EQ(log.back(), "BtnLate.click");
    // The cover was tapped pass after pass while the button was hidden, and never after it showed.
    const auto covers = std::count(log.begin(), log.end(), "Cover.click");
    EXPECT_GT(covers, 2);
    // The five others are the four clicks on BtnPlay and the last one on BtnLate.
    EXPECT_EQ(covers + 5, static_cast<long>(log.size())) << "only the cover between the taps";

    late->SetActive(false);
    auto bounded = DriveScript::Parse("frames 1\nuntil BtnLate 0.5\nend\n", &error);
    ASSERT_TRUE(bounded) << error;
    EXPECT_EQ(bounded->Run(driver).error,
              "line 2: until BtnLate: not shown after 0.5 s: Screen/BtnLate is not active");
    // The failing step lies two blocks deep; the error keeps its line and wording without mention
    // of the blocks around it.
    auto inner = DriveScript::Parse("repeat 3\n  if BtnPlay\n    tap BtnUnder\n  end\nend\n", &error);
    ASSERT_TRUE(inner) << error;
    EXPECT_EQ(inner->Run(driver).error,
              "line 3: tap BtnUnder: Screen/BtnUnder is covered by Popup/Cover at (360, 380)")
        << "a block stops at the step inside it that does not hold";
}

// A shown text goes to a file as a line; another client's type-file waits for a whole line, types
// it into the selected field and takes the file, so the next one waits for a new line; wait-file
// only waits and takes.
TEST_F(DriverTest, SavesAShownTextAndTypesAFilesLineOnce) {
    auto* box = MakeSprite(screen, "Name", 300, 60, 3, "white", {360, 600, 0});
    box->SetAutoResizeBoxCollider(true);
    auto* field = box->gameObject()->AddComponent<gui::InputField>();
    field->label = GameObject::Create("Text", box->gameObject())->AddComponent<gui::Label>();
    engine.Step(1, 1.0 / 60);
    // The seed and the fixture's address go into the name to keep runs at the same time out of
    // each other's files.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("drive-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    const std::string saved = (folder / "saved.txt").string(), code = (folder / "code.txt").string();
    std::string error;
    // The first two steps write to the same file, and the third fails because a covered text
    // cannot be read.
    auto save = DriveScript::Parse("save-text BtnPlay/Label " + saved + "\nsave-text Cover/Label " + saved +
                                       "\nsave-text BtnUnder/Label " + saved + "\n",
                                   &error);
    ASSERT_TRUE(save) << error;
    EXPECT_EQ(save->Run(driver).error, "line 3: save-text BtnUnder/Label: no text is read there")
        << "covered";
    std::ifstream in(saved);
    std::stringstream read;
    read << in.rdbuf();
    // The second text follows the first instead of replacing it, and the failed step adds nothing.
    EXPECT_EQ(read.str(), "Play now\nCover\n");

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the script runs.
    std::ofstream(code) << "4821";  // half written: no newline yet
    auto type = DriveScript::Parse("tap Name\ntype-file " + code + " 0.5\n", &error);
    ASSERT_TRUE(type) << error;
    EXPECT_EQ(type->Run(driver).error, "line 2: type-file: waited 0.5 s for a line in " + code);
    EXPECT_EQ(field->Value(), "");
    // Opening the file this way empties it first, so the half line is replaced. The carriage
    // return must not be typed, and neither must the second line.
    std::ofstream(code) << "4821\r\nrest\n";
    ASSERT_TRUE(type->Run(driver));
    EXPECT_EQ(field->Value(), "4821");
    // The whole file goes, with the unread second line in it.
    EXPECT_FALSE(std::filesystem::exists(code)) << "the line is taken";
    // The tap on Name still works; the script fails at the file, which no longer exists.
    EXPECT_FALSE(type->Run(driver)) << "no new line";
    // A line as a signal between clients: waited for and taken, nothing typed.
    std::ofstream(code) << "ready\n";
    auto signal = DriveScript::Parse("wait-file " + code + " 0.5\n", &error);
    ASSERT_TRUE(signal) << error;
    ASSERT_TRUE(signal->Run(driver));
    // The value is the one typed before, so waiting for the file put nothing into the selected
    // field.
    EXPECT_EQ(field->Value(), "4821");
    EXPECT_FALSE(std::filesystem::exists(code));
    // A second run finds the signal already taken and waits out its bound.
    EXPECT_EQ(signal->Run(driver).error, "line 1: wait-file: waited 0.5 s for a line in " + code);
    std::filesystem::remove_all(folder);
}

}  // namespace
