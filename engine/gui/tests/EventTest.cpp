/*
 * Sends simulated mouse, finger and key input to small panels and checks which objects receive
 * which events, and in what order. Probe components write each event as "object.event" to the
 * shared log `j`, so one list shows the order across several objects. The tests cover hit testing,
 * click and drag thresholds, drag and drop between objects, hover, callback lists and an object
 * destroyed by its own handler. Most build their buttons and draw or step once before sending
 * input, then step the engine and compare the log.
 */
#include "GuiFixture.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/EventTrigger.h"
#include "engine/gui/Input.h"

using namespace gui;
using namespace guitest;

namespace {
// Writes the events it receives (and, when asked, its updates) to a shared log.
class Probe : public engine::Component, public EventReceiver {
public:
    // The log is borrowed and must outlive the probe. Updates are off by default because an entry
    // per frame would swamp the event lists.
    Probe(std::vector<std::string>* log, bool updates = false) : log_(log), updates_(updates) {}
    void OnPress(bool p) override { Note(p ? "press" : "release"); }
    void OnClick() override { Note("click"); }
    void OnDoubleClick() override { Note("double"); }
    void OnHover(bool over) override { Note(over ? "hover" : "unhover"); }
    void OnDragStart() override { Note("dragstart"); }
    // Records only the horizontal part of the move, cut to a whole number, so a move of 12 reads
    // "drag12".
    void OnDrag(Vector2 d) override { Note("drag" + std::to_string(static_cast<int>(d.x))); }
    void OnDragEnd() override { Note("dragend"); }
    // The argument is the other object involved, not the receiver: "b.over:a" means that b was
    // told a is being dragged over it. A null argument is logged as "-".
    void OnDragOver(GameObject* g) override { Note("over:" + (g ? g->Name() : "-")); }
    void OnDragOut(GameObject* g) override { Note("out:" + (g ? g->Name() : "-")); }
    void OnDrop(GameObject* g) override { Note("drop:" + (g ? g->Name() : "-")); }
    void Update() override {
        if (updates_) Note("update");
    }
    void Note(const std::string& what) { log_->push_back(Name() + "." + what); }

private:
    std::vector<std::string>* log_;
    bool updates_;
};

}  // namespace

class EventTest : public GuiTest {
protected:
    // A sprite with a collider covering it.
    gui::Sprite* Button(GameObject* panel, const std::string& name, Vector3 pos, int depth, int size = 100) {
        auto* s = MakeSprite(panel, name, size, size, depth, "white", pos);
        s->SetAutoResizeBoxCollider(true);
        s->gameObject()->AddComponent<Probe>(&j);
        return s;
    }
    // Drops update entries and keeps the rest in order.
    std::vector<std::string> Events(std::vector<std::string> in) {
        std::vector<std::string> out;
        for (auto& e : in)
            if (e.find(".update") == std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(EventTest, HitTakesHighestPanelThenWidgetDepthThenLaterDrawn) {
    auto* low = MakePanel("low", 0);
    auto* high = MakePanel("high", 5);
    Button(low, "deep", {100, 100, 0}, 50);
    Button(high, "shallow", {100, 100, 0}, 1);
    Button(high, "top", {100, 100, 0}, 2);
    Button(high, "tie_a", {400, 400, 0}, 3);
    Button(high, "tie_b", {400, 400, 0}, 3);
    Draw();
    auto& es = EventSystem::Get();
    // "deep" has the largest widget depth of the three, 50, but sits in the lower panel: panel
    // depth is compared first, and widget depth only decides within a panel.
    EXPECT_EQ(es.Raycast({100, 100})->Name(), "top");
    EXPECT_EQ(es.RaycastAll({100, 100}).size(), 3u);
    EXPECT_EQ(es.Raycast({400, 400})->Name(), "tie_b");
    EXPECT_EQ(es.Raycast({1000, 1000}), nullptr);
}

// After the first draw, objects are changed and hit again with no draw in between, so the raycast
// has to use their current alpha, position and active state.
TEST_F(EventTest, HiddenClippedTransparentAndFarObjectsAreNotHit) {
    auto* p = MakePanel("p", 0);
    auto* panel = p->GetComponent<Panel>();
    panel->SetClipping(Clipping::SoftClip);
    panel->SetBaseClipRegion({100, 100, 200, 200});  // x 0..200, y 0..200
    auto* inside = Button(p, "inside", {50, 50, 0}, 0);
    Button(p, "outside", {300, 50, 0}, 0, 100);
    // Sits in its own unclipped panel, since (500, 500) is outside the other panel's clip region.
    auto* faint = Button(MakePanel("q", 1), "faint", {500, 500, 0}, 0);
    Draw();
    auto& es = EventSystem::Get();
    EXPECT_EQ(es.Raycast({50, 50}), inside->gameObject());
    EXPECT_EQ(es.Raycast({300, 50}), nullptr);  // the collider is there, but clipped away
    faint->SetAlpha(1.0f / 255.0f);
    EXPECT_EQ(es.Raycast({500, 500}), faint->gameObject());  // nearly transparent still takes taps
    faint->SetAlpha(0);
    EXPECT_EQ(es.Raycast({500, 500}), nullptr);
    inside->transform().SetLocalPosition({50, 50, 10000});
    EXPECT_EQ(es.Raycast({50, 50}), nullptr);
    // Moved back into range first, so that being inactive is the only reason left for the next
    // miss.
    inside->transform().SetLocalPosition({50, 50, 0});
    inside->gameObject()->SetActive(false);
    EXPECT_EQ(es.Raycast({50, 50}), nullptr);
}

TEST_F(EventTest, EventsArriveBeforeUpdatesOfTheSameFrame) {
    auto* p = MakePanel("p", 0);
    auto* b = MakeSprite(p, "b", 100, 100, 0, "white", {100, 100, 0});
    b->SetAutoResizeBoxCollider(true);
    b->gameObject()->AddComponent<Probe>(&j, true);
    engine.Step();
    // Discards the update logged by the first step, leaving only the frame that handles the press.
    j.clear();
    Input::Press(0, {100, 100});
    engine.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"b.press", "b.update"}));
}

// Two limits are at work: one starts a drag, the other cancels the click. For the mouse a drag
// starts somewhere between 3 and 6 units and the click is lost between 6 and 12, so a 6 unit move
// gives both. A finger needs between 30 and 45 before it drags.
TEST_F(EventTest, ClickOrDragDependsOnTheThresholds) {
    struct Case {
        const char* name;
        int touch;
        float move;
        std::vector<std::string> events;
    } cases[] = {
        {"mouse still", kMouseLeft, 3, {"b.press", "b.release", "b.click"}},
        {"mouse small drag still clicks",
         kMouseLeft,
         6,
         {"b.press", "b.dragstart", "b.drag6", "b.dragend", "b.release", "b.click"}},
        {"mouse drag", kMouseLeft, 12, {"b.press", "b.dragstart", "b.drag12", "b.dragend", "b.release"}},
        {"finger below its threshold", 0, 30, {"b.press", "b.release", "b.click"}},
        {"finger drag", 0, 45, {"b.press", "b.dragstart", "b.drag45", "b.dragend", "b.release"}},
    };
    auto* p = MakePanel("p", 0);
    // Covers x 100 to 300, so even the longest move, from 150 to 195, ends on the button. A
    // missing click is then due to distance, not to leaving the object.
    Button(p, "b", {200, 200, 0}, 0, 200);
    Draw();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        j.clear();
        Input::Press(c.touch, {150, 200});
        Input::Move(c.touch, {150 + c.move, 200});
        Input::Release(c.touch, {150 + c.move, 200});
        engine.Step();
        // Hover entries are removed because they depend on where the mouse was before and are not
        // part of what is compared.
        auto events = Events(j);
        events.erase(
            std::remove_if(events.begin(), events.end(),
                           [](const std::string& e) { return e.find("hover") != std::string::npos; }),
            events.end());
        EXPECT_EQ(events, c.events);
        engine.Step(4);  // no double click between cases
    }
}

// The first button covers x 50 to 150 and the second 250 to 350, so x = 200 hits neither. Each
// move is reported separately with its own step of 100, not the total since the press, although
// all input is sent before one engine step. On release the target is left first, then the dragged
// object gets its drag end and release, and the drop comes last.
TEST_F(EventTest, DragOverOutAndDropReachTheObjectsUnderThePointer) {
    auto* p = MakePanel("p", 0);
    Button(p, "a", {100, 100, 0}, 0);
    Button(p, "b", {300, 100, 0}, 0);
    Draw();
    Input::Press(0, {100, 100});
    Input::Move(0, {200, 100});  // between the two
    Input::Move(0, {300, 100});
    Input::Release(0, {300, 100});
    engine.Step();
    EXPECT_EQ(Events(j),
              (std::vector<std::string>{"a.press", "a.dragstart", "a.out:a", "a.drag100", "b.over:a",
                                        "a.drag100", "b.out:a", "a.dragend", "a.release", "b.drop:a"}));
}

TEST_F(EventTest, BindingListsBackKeyAndFrameQueries) {
    auto* p = MakePanel("p", 0);
    auto* b = MakeSprite(p, "b", 100, 100, 0, "white", {100, 100, 0});
    b->SetAutoResizeBoxCollider(true);
    auto* trigger = EventTrigger::Get(b->gameObject());
    std::vector<std::string> calls;
    // The touch id is read inside the handler, where it names the pointer being processed: -2 for
    // the right mouse button.
    trigger->onPress.Add([&] { calls.push_back("press " + std::to_string(EventSystem::CurrentTouchID())); });
    trigger->onRelease.Add([&] { calls.push_back("release"); });
    trigger->onClick.Add([&] { calls.push_back("click"); });
    trigger->onDoubleClick.Add([&] { calls.push_back("double"); });
    Draw();
    Input::Tap(kMouseRight, {100, 100});
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"press -2", "release", "click"}));
    // The right button is index 1 here, unlike its touch id, and the query still answers after the
    // step that handled the tap.
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::Tap(kMouseRight, {100, 100});
    engine.Step();
    // The second tap comes one step after the first and counts as a double click, reported after
    // that tap's other events.
    EXPECT_EQ(calls.back(), "double");

    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Input::BackKey();
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // The back key goes down and up within a single frame, so both queries are true together and
    // the release is gone one step later.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(EventTest, MouseHoverFollowsThePointer) {
    auto* p = MakePanel("p", 0);
    Button(p, "a", {100, 100, 0}, 0);
    Draw();
    Input::Hover({100, 100});
    Input::Hover({500, 500});
    engine.Step();
    // Both pointer positions are sent before one step, and the short visit is still reported as a
    // hover and an unhover.
    EXPECT_EQ(Events(j), (std::vector<std::string>{"a.hover", "a.unhover"}));
    EXPECT_EQ(EventSystem::HoveredObject(), nullptr);
}

TEST_F(EventTest, HandlerThatDestroysItsObjectStopsFurtherEventsToIt) {
    auto* p = MakePanel("p", 0);
    auto* b = Button(p, "b", {100, 100, 0}, 0);
    EventTrigger::Get(b->gameObject())->onPress.Add([&] { engine::Destroy(b->gameObject()); });
    Draw();
    Input::Press(0, {100, 100});
    // Sent together with the press, so the destroyed object has to stop receiving events within
    // the same step, not just from the next frame on.
    Input::Release(0, {100, 100});
    engine.Step();
    // The probe on the same object sees the press (it came before the trigger), nothing after.
    EXPECT_EQ(Events(j), (std::vector<std::string>{"b.press"}));
}
