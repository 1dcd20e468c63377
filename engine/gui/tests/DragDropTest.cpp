/*
 * Drives a draggable card with simulated touch and mouse input and checks where it ends up and
 * which steps it reports. The fixture builds the card under "home", a drop zone, and a "lift"
 * object that carries the card during a drag. Tests send presses, moves and releases, step the
 * engine, then read the log `j`, the card's parent and its drag state. A release over the zone
 * puts the card inside it, and a release over empty space returns it to "home".
 */
#include "GuiFixture.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/DragDropContainer.h"
#include "engine/gui/DragDropItem.h"
#include "engine/gui/DragDropRoot.h"
#include "engine/gui/DragDropSurface.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"

using namespace gui;
using namespace guitest;

namespace {
// Records the package steps it goes through.
class Item : public DragDropItem {
public:
    // Not owned and used without a null check, so it must be set before the first drag; SetUp
    // points it at the fixture's `j`.
    std::vector<std::string>* log = nullptr;
    engine::GameObject* released = nullptr;
    void OnDragDropStart() override {
        log->push_back("start");
        DragDropItem::OnDragDropStart();
    }
    // A null surface means the release found no drop target and is logged as "none". The entry is
    // written before the base class handles the release.
    void OnDragDropRelease(engine::GameObject* surface) override {
        log->push_back("release:" + (surface ? surface->Name() : std::string("none")));
        released = surface;
        DragDropItem::OnDragDropRelease(surface);
    }
};
}  // namespace

class DragDropTest : public GuiTest {
protected:
    void SetUp() override {
        ui = MakePanel("ui", 0);
        home = GameObject::Create("home", ui);
        // Sprites are centred on their position, so the card covers 50 to 150 on both axes and the
        // zone below covers 400 to 600.
        auto* s = MakeSprite(home, "card", 100, 100, 1, "white", {100, 100, 0});
        s->SetAutoResizeBoxCollider(true);
        item = s->gameObject()->AddComponent<Item>();
        item->log = &j;
        auto* zone = MakeSprite(ui, "zone", 200, 200, 0, "white", {500, 500, 0});
        zone->SetAutoResizeBoxCollider(true);
        surface = zone->gameObject()->AddComponent<DragDropSurface>();
        surface->onDrop = [this](GameObject* g) { dropped = g; };
        zone->gameObject()->AddComponent<DragDropContainer>();
        lift = GameObject::Create("lift", ui);
        lift->AddComponent<DragDropRoot>();
        engine.Step();
    }
    GameObject *ui = nullptr, *home = nullptr, *lift = nullptr;
    Item* item = nullptr;
    DragDropSurface* surface = nullptr;
    // Stays null unless the zone's onDrop callback runs, which is how a test tells a drop from a
    // plain release.
    GameObject* dropped = nullptr;
};

TEST_F(DragDropTest, FreeDragFollowsTheFingerAndLandsInTheContainerUnderIt) {
    Input::Press(0, {100, 100});
    Input::Move(0, {150, 100});
    engine.Step();
    EXPECT_TRUE(item->IsDragging());
    EXPECT_EQ(item->gameObject()->Parent(), lift);
    // The card follows the finger, so an enabled collider would sit between the pointer and the
    // zone it is to be dropped on.
    EXPECT_FALSE(item->GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(DragDropItem::DraggedItems().size(), 1u);
    Input::Move(0, {500, 500});
    engine.Step();
    // The press hit the card's exact centre, so its position equals the finger's with no grab
    // offset.
    EXPECT_EQ(item->transform().Position(), (Vector3{500, 500, 0}));
    Input::Release(0, {500, 500});
    engine.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"start", "release:zone"}));
    EXPECT_EQ(dropped, item->gameObject());
    EXPECT_EQ(item->gameObject()->Parent()->Name(), "zone");
    EXPECT_TRUE(item->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(DragDropItem::DraggedItems().empty());
}

TEST_F(DragDropTest, ReleaseOverNothingGoesBackUnderTheOldParent) {
    Input::Press(0, {100, 100});
    Input::Move(0, {150, 100});
    Input::Move(0, {300, 100});
    // This point lies between the card's right edge at 150 and the zone's left edge at 400, so
    // nothing is hit. The whole gesture is sent before a single step.
    Input::Release(0, {300, 100});
    engine.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"start", "release:none"}));
    EXPECT_EQ(item->gameObject()->Parent(), home);
    EXPECT_EQ(dropped, nullptr);
}

TEST_F(DragDropTest, PressAndHoldPicksUpAfterTheDelayWithoutMovingAndStillReleases) {
    item->restriction = DragDropItem::Restriction::PressAndHold;
    item->pressAndHoldDelay = 0.5f;
    Input::Press(0, {100, 100});
    Input::Move(0, {160, 100});  // a drag gesture does not start a press-and-hold item
    engine.Step();
    EXPECT_FALSE(item->IsDragging());
    engine.Step(3);  // 0.375 s held
    EXPECT_FALSE(item->IsDragging());
    // Two more steps take the hold past the 0.5 s delay, with no new input sent.
    engine.Step(2);
    EXPECT_TRUE(item->IsDragging());
    EXPECT_TRUE(EventSystem::IsDragging(item->gameObject()));
    Input::Release(0, {160, 100});
    engine.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"start", "release:none"}));
    EXPECT_FALSE(item->IsPressed());
}

TEST_F(DragDropTest, RestrictedItemsStartOnlyAlongTheirAxisAndRightButtonIsIgnored) {
    item->restriction = DragDropItem::Restriction::Horizontal;
    Input::Press(0, {100, 100});
    // 60 units is enough for a finger drag, so only the vertical direction keeps the item from
    // starting.
    Input::Move(0, {100, 160});
    engine.Step();
    EXPECT_FALSE(item->IsDragging());
    Input::Release(0, {100, 160});
    engine.Step();
    Input::Press(0, {100, 100});
    // 60 across against 10 down counts as horizontal: the move need not be exactly on the axis.
    Input::Move(0, {160, 110});
    engine.Step();
    EXPECT_TRUE(item->IsDragging());
    Input::Release(0, {160, 110});
    engine.Step();
    item->restriction = DragDropItem::Restriction::None;
    Input::Press(kMouseRight, {100, 100});
    Input::Move(kMouseRight, {200, 100});
    engine.Step();
    EXPECT_FALSE(item->IsDragging());
    EXPECT_FALSE(item->IsPressed());
}
