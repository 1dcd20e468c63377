/*
 * Drives a draggable card and a pair of nested scroll views with simulated mouse input and checks
 * where they end up. The first fixture builds a card, a drop zone and a drag root, and its drop
 * callback records the surfaces it is asked about and accepts only the zone. Tests mostly press,
 * move and step the engine before they release and step again; a frame lasts 0.125 s. The second
 * fixture puts one large item inside two views and checks that a drag moves at most one of them.
 */
#include <gtest/gtest.h>

#include "engine/gui/BoxCollider.h"
#include "engine/gui/DragDropRoot.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Input.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TweenPosition.h"
#include "engine/tests/EngineFixture.h"
#include "ui/DragDropSlot.h"
#include "ui/UIDragScrollViewHorizontal.h"
#include "ui/UIDragScrollViewVertical.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gui::Input;
using gui::kMouseLeft;

namespace {

gui::Sprite* AddBox(GameObject* parent, const char* name, int w, int h, int depth, Vector3 pos) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    auto* s = go->AddComponent<gui::Sprite>();
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    go->AddComponent<gui::BoxCollider>();
    s->SetAutoResizeBoxCollider(true);
    s->ResizeCollider();
    return s;
}

// A card at (100, 100) under "hand", a drop zone at (500, 500) and a drag root.
class DragDropSlotTest : public enginetest::EngineTest {
protected:
    DragDropSlotTest() {
        engine.App().screenSize = {720, 1280};
        auto* ui = GameObject::Create("ui");
        ui->AddComponent<gui::Panel>();
        hand = GameObject::Create("hand", ui);
        gui::Sprite* card = AddBox(hand, "card", 100, 100, 1, {100, 100, 0});
        face = AddBox(card->gameObject(), "face", 80, 80, 2, {});
        // The face lies over the middle of the card at a higher depth, so with its collider on it
        // would take the press meant for the slot.
        face->gameObject()->GetComponent<gui::BoxCollider>()->SetEnabled(false);
        returnTween = card->gameObject()->AddComponent<gui::TweenPosition>();
        returnTween->SetEnabled(false);
        slot = card->gameObject()->AddComponent<DragDropSlot>();
        zone = AddBox(ui, "zone", 200, 200, 0, {500, 500, 0})->gameObject();
        lift = GameObject::Create("lift", ui);
        lift->AddComponent<gui::DragDropRoot>();
        slot->SetInfo(returnTween, [this](GameObject* surface) {
            asked.push_back(surface);
            return surface == zone;
        });
        slot->onPressed = [this] { ++pressed; };
        slot->onStartDrag = [this] { ++started; };
        slot->onDragEnd = [this] { ++ended; };
        engine.Step();
    }
    // Reads the depth of the card's child, not of the card itself, so the checks show that raising
    // and lowering reach the widgets below the slot.
    int Depth() const { return face->Depth(); }

    GameObject *hand = nullptr, *zone = nullptr, *lift = nullptr;
    gui::Sprite* face = nullptr;
    gui::TweenPosition* returnTween = nullptr;
    DragDropSlot* slot = nullptr;
    std::vector<GameObject*> asked;
    int pressed = 0, started = 0, ended = 0;
};

// The two moves fall on either side of the limit: 10 units still lead to a pick-up once the 0.5 s
// hold is over, 11 units cancel it although the button stays down for 0.75 s.
TEST_F(DragDropSlotTest, AQuickFirstMoveDuringTheHoldGivesThePickUpUp) {
    struct Case {
        float firstMove;
        bool pickedUp;
    };
    for (Case c : {Case{10, true}, Case{11, false}}) {
        SCOPED_TRACE(c.firstMove);
        slot->restriction = gui::DragDropItem::Restriction::PressAndHold;
        slot->pressAndHoldDelay = 0.5f;
        started = 0;
        Input::Press(kMouseLeft, {100, 100});
        Input::Move(kMouseLeft, {100 + c.firstMove, 100});
        engine.Step(6);  // 0.75 s held
        EXPECT_EQ(slot->IsDragging(), c.pickedUp);
        EXPECT_EQ(started, c.pickedUp ? 1 : 0);
        Input::Release(kMouseLeft, {100 + c.firstMove, 100});
        engine.Step(4);  // a refused drop slides back within 0.5 s
        EXPECT_FALSE(slot->IsDragging());
        EXPECT_EQ(slot->transform().LocalPosition(), (Vector3{100, 100, 0}));
    }
}

// Two drags follow each other on one slot, the first let go over nothing, the second over the
// zone. The second press at (100, 100) can only work if the first drag has brought the card back
// and switched its collider on again.
TEST_F(DragDropSlotTest, ARefusedDropSlidesBackRaisedAndAnAcceptedOneStaysWithItsDepthBack) {
    const int depth = Depth();
    Input::Press(kMouseLeft, {100, 100});
    Input::Move(kMouseLeft, {160, 100});
    engine.Step();
    ASSERT_TRUE(slot->IsDragging());
    EXPECT_EQ(slot->gameObject()->Parent(), lift);
    EXPECT_EQ(Depth(), depth + DragDropSlot::kDepthRaise);
    EXPECT_EQ(slot->PrevParent(), hand);
    Input::Move(kMouseLeft, {300, 100});
    Input::Release(kMouseLeft, {300, 100});
    engine.Step();
    EXPECT_EQ(asked, (std::vector<GameObject*>{nullptr}));  // over nothing
    // The old parent is restored on release, before the slide is over; the depth and the collider
    // wait for the tween to end.
    EXPECT_EQ(slot->gameObject()->Parent(), hand);
    EXPECT_EQ(Depth(), depth + DragDropSlot::kDepthRaise);  // raised while it slides back
    EXPECT_FALSE(slot->GetComponent<gui::BoxCollider>()->Enabled());
    engine.Step(2);  // 0.25 s: the 0.2 s return is over
    EXPECT_EQ(slot->transform().LocalPosition(), (Vector3{100, 100, 0}));
    EXPECT_EQ(Depth(), depth);
    EXPECT_TRUE(slot->GetComponent<gui::BoxCollider>()->Enabled());

    Input::Press(kMouseLeft, {100, 100});
    Input::Move(kMouseLeft, {500, 500});
    engine.Step();
    Input::Release(kMouseLeft, {500, 500});
    engine.Step();
    EXPECT_EQ(asked.back(), zone);
    // An accepted card stays where it was let go and gets its depth back within the same frame,
    // since no slide follows. It still belongs to the hand: accepting a drop does not put it under
    // the zone.
    EXPECT_EQ(slot->transform().Position(), (Vector3{500, 500, 0}));
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(slot->gameObject()->Parent(), hand);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 2);
}

// The card is still raised from the first drag when the second one starts. It must then stand one
// raise above its starting depth, not two, and the accepted drop must bring it back to exactly
// that starting depth.
TEST_F(DragDropSlotTest, PickedUpAgainWhileSlidingBackEndsTheReturnWithoutLoweringTwice) {
    const int depth = Depth();
    Input::Press(kMouseLeft, {100, 100});
    Input::Move(kMouseLeft, {200, 100});
    engine.Step();
    Input::Release(kMouseLeft, {200, 100});
    engine.Step();  // refused: sliding back
    ASSERT_TRUE(returnTween->Enabled());
    // The collider is off while it slides, so the new press lands on the hand below; a drag of the
    // slot itself is started as its owner would start it.
    slot->StartDragging();
    EXPECT_FALSE(returnTween->Enabled());
    EXPECT_EQ(Depth(), depth + DragDropSlot::kDepthRaise);
    slot->StopDragging(zone);
    EXPECT_EQ(Depth(), depth);
}

// An item inside a sideways view that holds an up-and-down view, with a forwarder for each.
class NestedScrollTest : public enginetest::EngineTest {
protected:
    NestedScrollTest() {
        engine.App().screenSize = {720, 1280};
        outer = MakeView("outer", nullptr, gui::ScrollView::Movement::Horizontal);
        inner = MakeView("inner", outer->gameObject(), gui::ScrollView::Movement::Vertical);
        // At 1200 x 1200 the item is larger than the 400 x 400 clip in both directions, so each
        // view has something to scroll along its axis.
        GameObject* item = AddBox(inner->gameObject(), "item", 1200, 1200, 1, {})->gameObject();
        horizontal = item->AddComponent<UIDragScrollViewHorizontal>();
        horizontal->scrollView = outer;
        vertical = item->AddComponent<UIDragScrollViewVertical>();
        vertical->scrollView = inner;
        engine.Step();
    }
    gui::ScrollView* MakeView(const char* name, GameObject* parent, gui::ScrollView::Movement movement) {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition(parent ? Vector3{} : Vector3{360, 640, 0});
        auto* panel = go->AddComponent<gui::Panel>();
        panel->SetClipping(gui::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, 400, 400});
        auto* sv = go->AddComponent<gui::ScrollView>();
        sv->movement = movement;
        return sv;
    }
    // Scrolling moves the view's own transform. The position is local, so a sideways move of the
    // outer view does not count as a move of the inner one.
    Vector3 Offset(gui::ScrollView* sv) const { return sv->transform().LocalPosition(); }

    gui::ScrollView *outer = nullptr, *inner = nullptr;
    UIDragScrollViewHorizontal* horizontal = nullptr;
    UIDragScrollViewVertical* vertical = nullptr;
};

TEST_F(NestedScrollTest, EachViewTakesOnlyItsAxisAndTheOtherIsOffOnlyWhileItDrags) {
    struct Case {
        Vector2 move;
        bool outerMoves, innerMoves;
    };
    // The mostly sideways move goes to the outer view, the mostly upright one to the inner view,
    // and the even diagonal (40, 40) to neither.
    const Case cases[] = {{{60, 10}, true, false}, {{10, 60}, false, true}, {{40, 40}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.x);
        Vector3 outerAt = Offset(outer), innerAt = Offset(inner);
        Input::Press(kMouseLeft, {360, 640});
        Input::Move(kMouseLeft, Vector2{360, 640} + c.move);
        engine.Step();
        EXPECT_EQ(Offset(outer).x != outerAt.x, c.outerMoves);
        EXPECT_EQ(Offset(inner).y != innerAt.y, c.innerMoves);
        // The view that is not being dragged is switched off during the drag. On the diagonal
        // neither view drags, so both stay on.
        EXPECT_EQ(inner->Enabled(), !c.outerMoves);
        EXPECT_EQ(outer->Enabled(), !c.innerMoves);
        Input::Release(kMouseLeft, Vector2{360, 640} + c.move);
        engine.Step();
        // Nothing else listens to the up-and-down view's finish, yet the sideways view is back.
        EXPECT_TRUE(outer->Enabled());
        EXPECT_TRUE(inner->Enabled());
        engine.Step(16);  // springs settle
    }
}

}  // namespace
