// The driver against a small scene of its own: what it finds, what it refuses to touch and why,
// and that its taps, holds, drags and back key arrive as a player's would.

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/drive/DriveScript.h"
#include "engine/drive/Driver.h"
#include "engine/gui/EventReceiver.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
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
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnClick() override { Note("click"); }
    void OnDragStart() override { Note("dragstart"); }
    void OnDrop(GameObject* g) override { Note("drop:" + (g ? g->Name() : "-")); }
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
    void Note(const std::string& what) { log_->push_back(gameObject()->Name() + "." + what); }

private:
    std::vector<std::string>* log_;
    bool held_ = false;
};

class DriverTest : public GuiTest {
protected:
    // A 200 x 80 button with a caption, at a screen point (the panel sits at the origin).
    GameObject* Button(GameObject* parent, const std::string& name, const std::string& caption, Vector3 pos,
                       int depth = 1) {
        auto* s = MakeSprite(parent, name, 200, 80, depth, "white", pos);
        s->SetAutoResizeBoxCollider(true);
        s->gameObject()->AddComponent<Probe>(&log);
        auto* label = GameObject::Create("Label", s->gameObject())->AddComponent<gui::Label>();
        label->SetText(caption);
        label->SetDepth(depth + 1);
        label->SetDimensions(180, 40);
        return s->gameObject();
    }
    void SetUp() override {
        screen = MakePanel("Screen", 0);
        Button(screen, "BtnPlay", "[ffcc00]Play[-] now", {360, 200, 0});
        Button(screen, "BtnFar", "Far", {360, 1500, 0});
        Button(screen, "BtnUnder", "Under", {360, 900, 0});
        auto* popup = MakePanel("Popup", 10);
        Button(popup, "Cover", "Cover", {360, 900, 0})->transform().SetLocalScale({2, 2, 1});
        engine.Step(1, 1.0 / 60);
    }
    Driver driver{engine};
    std::vector<std::string> log;
    GameObject* screen = nullptr;
};

TEST_F(DriverTest, FindsByPathAndShownTextAndSaysWhyItCannotTouch) {
    EXPECT_EQ(driver.Find(Target::Path("Screen/BtnPlay"))->Name(), "BtnPlay");
    EXPECT_EQ(driver.Find(Target::Path("/BtnPlay")), nullptr) << "a leading slash anchors at a root";
    EXPECT_EQ(driver.Find(Target::Text("Play now"))->Parent()->Name(), "BtnPlay") << "markup is not read";
    EXPECT_EQ(driver.Find(Target::Text("Play"))->Parent()->Name(), "BtnPlay") << "part of a text";
    EXPECT_EQ(driver.Blocker(Target::Text("Play now")), "");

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

    screen->FindChild("BtnPlay")->GetComponent<gui::Widget>()->SetAlpha(0);
    engine.Step(1, 1.0 / 60);
    EXPECT_EQ(driver.Blocker(Target::Path("BtnPlay")).rfind("Screen/BtnPlay is not drawn", 0), 0u);
    screen->FindChild("BtnPlay")->SetActive(false);
    EXPECT_EQ(driver.Blocker(Target::Path("BtnPlay")), "Screen/BtnPlay is not active");
}

TEST_F(DriverTest, TapsHoldsDragsAndBacksThroughQueuedInput) {
    ASSERT_TRUE(driver.Tap(Target::Text("Play now")));
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.click"}));
    auto refused = driver.Tap(Target::Path("BtnUnder"));
    EXPECT_EQ(refused.error, "tap BtnUnder: Screen/BtnUnder is covered by Popup/Cover at (360, 380)");

    log.clear();
    ASSERT_TRUE(driver.Hold(Target::Path("BtnPlay"), 0.6));
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.held", "BtnPlay.click"})) << "held still, then let go";

    log.clear();
    ASSERT_TRUE(driver.Drag(Target::Path("BtnPlay"), Target::Path("Cover"), 0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.held", "BtnPlay.dragstart", "Cover.drop:BtnPlay"}));

    log.clear();
    ASSERT_TRUE(driver.Back());
    EXPECT_EQ(log.size(), 4u) << "every probe sees the back key once";
}

TEST_F(DriverTest, WaitsForWhatAppearsAndReadsWhatIsShown) {
    auto* late = Button(screen, "BtnLate", "Later", {360, 400, 0});
    late->SetActive(false);
    auto failed = driver.Wait(Target::Text("Later"), 0.5);
    EXPECT_EQ(failed.error, "waited 0.5 s for text:Later: Screen/BtnLate/Label is not active");

    auto* owner = GameObject::Create("Timer", screen);
    struct Reveal : engine::Component {
        GameObject* what;
        explicit Reveal(GameObject* w) : what(w) {}
        void Update() override {
            if (engine::Time::GameTime() > 1.0) what->SetActive(true);
        }
    };
    owner->AddComponent<Reveal>(late);
    ASSERT_TRUE(driver.Wait(Target::Text("Later"), 5));
    EXPECT_EQ(driver.VisibleTexts(), (std::vector<std::string>{"Cover", "Later", "Play now"}))
        << "top to bottom; the covered and off-screen ones are not read";
    EXPECT_TRUE(driver.ExpectText("Play now"));
    EXPECT_EQ(driver.ExpectText("Under").error,
              "no text \"Under\" is shown; shown: \"Cover\", \"Later\", \"Play now\"");
    EXPECT_EQ(driver.SpriteOf(Target::Path("BtnPlay")), "white");
    EXPECT_EQ(driver.TextOf(Target::Path("BtnPlay/Label")), "Play now");
    EXPECT_EQ(driver.TextOf(Target::Path("BtnUnder/Label")), "") << "covered";
    EXPECT_EQ(driver.TextOf(Target::Path("BtnFar/Label")), "") << "off screen";
    auto at = driver.Where(Target::Path("BtnPlay"));
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 360, 0.5f);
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
        "frames 30\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->Steps();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0].target.value, "Play now");
    EXPECT_EQ(s[0].target.kind, Target::Kind::Text);
    EXPECT_EQ(s[2].to.kind, Target::Kind::Point);
    EXPECT_DOUBLE_EQ(s[2].seconds, 0.6);
    EXPECT_EQ(s[4].target.value, "Popup/Btn OK");
    EXPECT_EQ(s[5].text, "Victory!");
    EXPECT_EQ(s[7].frames, 30);

    struct Case {
        const char* text;
        const char* error;
    } bad[] = {
        {"tap", "line 1: cannot read \"tap\""},
        {"\nhold Card", "line 2: cannot read \"hold Card\""},
        {"hold Card soon", "line 1: hold takes SECONDS, not soon"},
        {"key home", "line 1: the only key is back"},
        {"tap \"Play", "line 1: a double quote is not closed"},
        {"frames 1.5", "line 1: frames takes a whole number"},
        {"jump Card", "line 1: cannot read \"jump Card\""},
    };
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
    EXPECT_EQ(log, (std::vector<std::string>{"BtnPlay.click"}));
    EXPECT_FALSE(driver.Screenshot("x.png")) << "no window, no picture";
}

}  // namespace
