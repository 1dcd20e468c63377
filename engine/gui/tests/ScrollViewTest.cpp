/*
 * Drives a scroll view with simulated pointer input and checks where its content ends up.
 * Scrolling moves the view's own transform and shifts the panel's clip offset by the opposite
 * amount, so the window stays still on screen while the content slides under it. Build prepares
 * the scene and must run first in each test; pointer events are then queued and take effect as
 * frames are stepped. Ten rows make 1000 units in a window of 300, which leaves 700 to scroll.
 */
#include <cmath>

#include "GuiFixture.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/CenterOnChild.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Input.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/SpringPanel.h"

using namespace gui;
using namespace guitest;

// A vertical scroll view at the screen's centre (360, 640) whose window is 200 x 300 (world
// y 490..790), holding `cells` rows 100 high laid out by a grid from the window's top.
class ScrollTest : public GuiTest {
protected:
    void Build(int cells, ScrollView::Movement movement = ScrollView::Movement::Vertical) {
        view = GameObject::Create("view");
        view->transform().SetLocalPosition({360, 640, 0});
        panel = view->AddComponent<Panel>();
        panel->SetClipping(Clipping::SoftClip);
        panel->SetClipSoftness({0, 0});
        panel->SetBaseClipRegion({0, 0, 200, 300});
        sv = view->AddComponent<ScrollView>();
        sv->movement = movement;
        auto* gridGo = GameObject::Create("grid", view);
        // The grid places cell centres, so with cells 100 high the first centre at 100 puts its
        // top edge at 150, level with the window's top.
        gridGo->transform().SetLocalPosition({0, 100, 0});
        grid = gridGo->AddComponent<Grid>();
        grid->cellWidth = 200;
        grid->cellHeight = 100;
        // One cell per line gives a column for vertical scrolling; 0 gives a single endless row
        // for horizontal scrolling.
        grid->maxPerLine = movement == ScrollView::Movement::Vertical ? 1 : 0;
        for (int i = 0; i < cells; ++i) {
            auto* cell = MakeSprite(gridGo, "cell" + std::to_string(i), 200, 100, i);
            // The pointer finds the view through its cells: each needs a collider matching its
            // sprite to be hit and a DragScrollView to pass the drag on. A press beside the cells
            // would not scroll.
            cell->SetAutoResizeBoxCollider(true);
            cell->gameObject()->AddComponent<DragScrollView>();
        }
        grid->Reposition();
        engine.Step();
    }
    float Y() const { return view->transform().LocalPosition().y; }
    float X() const { return view->transform().LocalPosition().x; }
    // The move and the release get a frame each, so the view sees a drag before it sees the end of
    // it. On return one frame has already run since the release.
    void DragBy(Vector2 from, Vector2 by) {
        Input::Press(kMouseLeft, from);
        Input::Move(kMouseLeft, from + by);
        engine.Step();
        Input::Release(kMouseLeft, from + by);
        engine.Step();
    }

    // Filled in by Build and null before it. The engine's objects own these, so the fixture does
    // not delete them.
    GameObject* view = nullptr;
    Panel* panel = nullptr;
    ScrollView* sv = nullptr;
    Grid* grid = nullptr;
};

TEST_F(ScrollTest, PulledPastTheTopSpringsBackAndTheWindowStays) {
    Build(10);
    int finished = 0;
    sv->onDragFinished.Add([&] { ++finished; });
    auto windowBefore = panel->WorldCorners();
    DragBy({360, 700}, {0, -80});
    EXPECT_EQ(finished, 1);
    // One frame after the release the spring is still under way, so the content is below its
    // resting place but no longer held.
    EXPECT_LT(Y(), 640.0f);
    EXPECT_EQ(panel->WorldCorners()[0], windowBefore[0]);  // the window does not move with the content
    engine.Step(20);
    EXPECT_FLOAT_EQ(Y(), 640.0f);
    EXPECT_FLOAT_EQ(panel->ClipOffset().y, 0.0f);
    EXPECT_FALSE(sv->IsDragging());
}

TEST_F(ScrollTest, WithoutSpringTheReleaseRestrictsAtOnce) {
    Build(10);
    // Without the spring effect the view is put back within its limits during the release frame,
    // so no further steps are needed.
    sv->dragEffect = ScrollView::DragEffect::None;
    DragBy({360, 700}, {0, -80});
    EXPECT_FLOAT_EQ(Y(), 640.0f);
}

TEST_F(ScrollTest, ReleasedDragCarriesOnWithMomentumThenStops) {
    Build(10);
    int stopped = 0;
    sv->onStoppedMoving.Add([&] { ++stopped; });
    Input::Press(kMouseLeft, {360, 600});
    Input::Move(kMouseLeft, {360, 650});
    engine.Step();
    EXPECT_FLOAT_EQ(Y(), 690.0f);
    Input::Release(kMouseLeft, {360, 650});
    engine.Step();
    float afterRelease = Y();
    // The pointer moved 50, which gives exactly 690 while held. Going beyond that after the
    // release can come just from momentum.
    EXPECT_GT(afterRelease, 690.0f);
    engine.Step(60);
    EXPECT_GT(Y(), afterRelease);
    EXPECT_LT(Y(), 640.0f + 700.0f);  // never past the content's end
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(sv->CurrentMomentum().Magnitude(), 0.0f);
}

TEST_F(ScrollTest, ContentSmallerThanTheWindowSitsAtItsPivot) {
    Build(2);
    // Two rows (200) in a 300 window: top-left pivot keeps them at the top.
    DragBy({360, 700}, {0, -60});
    engine.Step(20);
    EXPECT_FLOAT_EQ(Y(), 640.0f);
    sv->contentPivot = Pivot::BottomLeft;
    // The rows take 200 of the 300 units, so aligning them to the bottom uses up the spare 100.
    sv->ResetPosition();
    // The rows' bottom meets the window's bottom: moved down by 100.
    EXPECT_FLOAT_EQ(Y(), 540.0f);
    EXPECT_FALSE(sv->ShouldMove());
}

TEST_F(ScrollTest, ScrollBarFollowsAndDrivesTheView) {
    Build(10);
    auto* barGo = GameObject::Create("bar", view);
    auto* bar = barGo->AddComponent<ScrollBar>();
    bar->fillDirection = ProgressBar::FillDirection::TopToBottom;
    // The thumb hangs under the view too, but its span of -150..150 lies inside the rows'
    // -850..150, so it cannot enlarge the content.
    auto* thumb = MakeSprite(barGo, "thumb", 10, 300);
    bar->foregroundWidget = thumb;
    sv->SetVerticalScrollBar(bar);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    // The bar size is the visible share of the content, 300 of 1000.
    EXPECT_FLOAT_EQ(bar->BarSize(), 0.3f);
    sv->SetDragAmount(0, 1);
    EXPECT_FLOAT_EQ(Y(), 640.0f + 700.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Y(), 640.0f + 350.0f);
    // The thumb covers 0.3 of the bar, starting 0.35 from the top.
    EXPECT_NEAR(thumb->DrawRegion().y, 1 - (0.35f + 0.3f), 1e-5f);
    EXPECT_NEAR(thumb->DrawRegion().w, 1 - 0.35f, 1e-5f);
    sv->ResetPosition();
    EXPECT_FLOAT_EQ(Y(), 640.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
}

TEST_F(ScrollTest, MoveRelativeShiftsContentAndClipOffsetTogether) {
    Build(10);
    sv->MoveRelative({0, 120, 0});
    EXPECT_FLOAT_EQ(Y(), 760.0f);
    EXPECT_EQ(panel->ClipOffset(), (Vector2{0, -120}));
    // What is under the window's top edge is now the middle of the second cell.
    EXPECT_EQ(EventSystem::Get().Raycast({360, 780})->Name(), "cell1");
}

TEST_F(ScrollTest, DisabledViewIgnoresDragsButAReleaseStillEndsThePress) {
    Build(10);
    Input::Press(kMouseLeft, {360, 700});
    engine.Step();
    // The view is disabled while the press is still held, so the 100-unit move must not reach it,
    // yet the release has to clear the press. Otherwise the drag after re-enabling would start
    // from stale state.
    sv->SetEnabled(false);
    Input::Move(kMouseLeft, {360, 800});
    Input::Release(kMouseLeft, {360, 800});
    engine.Step();
    EXPECT_FLOAT_EQ(Y(), 640.0f);
    sv->SetEnabled(true);
    EXPECT_FALSE(sv->IsDragging());
    DragBy({360, 700}, {0, 50});
    EXPECT_GT(Y(), 640.0f);
}

TEST_F(ScrollTest, CenterOnChildSpringsTheNearestChildToTheMiddle) {
    // The grid is built empty because these cells differ in size and starting point from the ones
    // Build makes.
    Build(0, ScrollView::Movement::Horizontal);
    // Five cells 100 wide in a row, the first centred at the window's left edge.
    grid->cellWidth = 100;
    grid->transform().SetLocalPosition({-100, 0, 0});
    for (int i = 0; i < 5; ++i) {
        auto* cell = MakeSprite(grid->gameObject(), "c" + std::to_string(i), 100, 100, i);
        cell->SetAutoResizeBoxCollider(true);
        cell->gameObject()->AddComponent<DragScrollView>();
    }
    grid->Reposition();
    auto* center = grid->gameObject()->AddComponent<CenterOnChild>();
    std::string centred;
    center->onCenter = [&](GameObject* g) { centred = g->Name(); };
    engine.Step();
    DragBy({360, 640}, {-130, 0});
    // The cells start at x 260, 360, 460 and so on. A drag of -130 leaves c2 at 330 and c3 at 430,
    // so c2 is nearest to the middle at 360.
    EXPECT_EQ(centred, "c2");
    engine.Step(30);
    EXPECT_NEAR(center->CenteredObject()->transform().Position().x, 360.0f, 0.11f);
}
