/*
 * Checks the containers that position their children, and the helpers that measure and reorder
 * whole widget trees. The grid places objects on a fixed cell pitch and ignores their size, while
 * the table takes each cell's size from the widgets inside it. Most checks call Reposition and
 * read local positions at once; one test lets the engine's frames trigger the layout instead. Y
 * grows upwards, so later rows have smaller values.
 */
#include "GuiFixture.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Table.h"
#include "engine/gui/WidgetTools.h"

using namespace gui;
using namespace guitest;

namespace {
// Lists the children in hierarchy order and leaves out z. Hidden children are included, so an
// index keeps meaning the same child after one is switched off.
std::vector<Vector2> Positions(GameObject* parent) {
    std::vector<Vector2> out;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto p = parent->GetChild(i)->transform().LocalPosition();
        out.push_back({p.x, p.y});
    }
    return out;
}
}  // namespace

TEST_F(GuiTest, GridPlacesChildrenByArrangementLineLengthAndPivot) {
    struct Case {
        const char* name;
        Grid::Arrangement arrangement;
        // A limit of 0 keeps the children on a single line.
        int maxPerLine;
        // The pivot shifts the finished block as a whole. Five cells in rows of two span x 0..10
        // and y 0..-40, so centring adds (-5, 20) and the first cell lands there. For the bottom
        // right of a single row, 40 is taken from each x.
        Pivot pivot;
        std::vector<Vector2> expected;
    } cases[] = {
        {"one row",
         Grid::Arrangement::Horizontal,
         0,
         Pivot::TopLeft,
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}},
        {"rows of two",
         Grid::Arrangement::Horizontal,
         2,
         Pivot::TopLeft,
         {{0, 0}, {10, 0}, {0, -20}, {10, -20}, {0, -40}}},
        {"columns of two",
         Grid::Arrangement::Vertical,
         2,
         Pivot::TopLeft,
         {{0, 0}, {0, -20}, {10, 0}, {10, -20}, {20, 0}}},
        {"centred rows",
         Grid::Arrangement::Horizontal,
         2,
         Pivot::Center,
         {{-5, 20}, {5, 20}, {-5, 0}, {5, 0}, {-5, -20}}},
        {"bottom right",
         Grid::Arrangement::Horizontal,
         0,
         Pivot::BottomRight,
         {{-40, 0}, {-30, 0}, {-20, 0}, {-10, 0}, {0, 0}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("grid");
        auto* grid = go->AddComponent<Grid>();
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->pivot = c.pivot;
        grid->cellWidth = 10;
        grid->cellHeight = 20;
        for (int i = 0; i < 5; ++i) GameObject::Create("c" + std::to_string(i), go);
        grid->Reposition();
        EXPECT_EQ(Positions(go), c.expected);
        engine::Destroy(go);
        engine.Step();
    }
}

TEST_F(GuiTest, GridSkipsHiddenChildrenSortsAndLaysOutAtStart) {
    auto* go = GameObject::Create("grid");
    auto* grid = go->AddComponent<Grid>();
    grid->cellWidth = 10;
    for (const char* n : {"b", "c", "a"}) GameObject::Create(n, go);
    // This hides "c", the second child created. The sort then puts "a" before "b", and they take
    // the first two cells at 0 and 10, with no gap left for "c".
    go->GetChild(1)->SetActive(false);
    grid->sorting = Grid::Sorting::Custom;
    // A negative result places x before y, which is the sign that string compare gives for
    // alphabetical order.
    grid->onCustomSort = [](engine::Transform* x, engine::Transform* y) {
        return x->gameObject()->Name().compare(y->gameObject()->Name());
    };
    int laidOut = 0;
    grid->onReposition.Add([&] { ++laidOut; });
    engine.Step();  // Start lays it out
    EXPECT_EQ(laidOut, 1);
    EXPECT_EQ(go->FindChild("a")->transform().LocalPosition().x, 0);
    EXPECT_EQ(go->FindChild("b")->transform().LocalPosition().x, 10);
    EXPECT_EQ(grid->GetChildList().size(), 2u);
    // The flag asks for one more layout on the next frame, so the count goes from 1 to 2.
    grid->repositionNow = true;
    engine.Step();
    EXPECT_EQ(laidOut, 2);
}

TEST_F(GuiTest, TableStacksRowsByTheirWidgetsWithPaddingAndColumns) {
    auto* go = GameObject::Create("table");
    auto* table = go->AddComponent<Table>();
    table->padding = {0, 5};
    // Rows of different heights; each row's widget is centred on its object.
    MakeSprite(go, "r0", 100, 40);
    auto* r1 = MakeSprite(go, "r1", 60, 20);
    MakeSprite(go, "r2", 80, 30);
    table->columns = 1;
    table->Reposition();
    auto pos = Positions(go);
    // Row tops: -5, -(40 + 10) - 5 = -55, -(40 + 20 + 20) - 5 = -85 (each cell padded 5 above and below).
    EXPECT_EQ(pos[0], (Vector2{50, -25}));
    EXPECT_EQ(pos[1], (Vector2{30, -65}));
    EXPECT_EQ(pos[2], (Vector2{40, -100}));
    // A hidden row takes no space.
    r1->gameObject()->SetActive(false);
    table->Reposition();
    // With r1 hidden, r2 moves up to the top at -55, and half its height of 30 brings the centre
    // to -70.
    EXPECT_EQ(Positions(go)[2], (Vector2{40, -70}));
    r1->gameObject()->SetActive(true);
    // Two columns: widths 100 and 60, heights 40 and 30.
    table->columns = 2;
    table->padding = {0, 0};
    table->Reposition();
    pos = Positions(go);
    EXPECT_EQ(pos[0], (Vector2{50, -20}));
    // The second column starts after the widest cell of the first, so r1 sits at 100 + 30 = 130.
    // It is aligned to the top of its row, at -10, not to the middle of the 40-high row.
    EXPECT_EQ(pos[1], (Vector2{130, -10}));
    EXPECT_EQ(pos[2], (Vector2{40, -55}));
    Bounds b = WidgetTools::CalculateRelativeWidgetBounds(&go->transform());
    // The lowest edge is r2's, 40 + 30 down, and the right edge is the two column widths, 100 +
    // 60.
    EXPECT_EQ(b.Min(), (Vector3{0, -70, 0}));
    EXPECT_EQ(b.Max(), (Vector3{160, 0, 0}));
}

TEST_F(GuiTest, WidgetBoundsAreInTheAskedSpaceAndDepthChangesReachInactiveWidgets) {
    auto* root = GameObject::Create("root");
    root->transform().SetLocalPosition({100, 0, 0});
    root->transform().SetLocalScale({2, 2, 1});
    auto* a = MakeSprite(root, "a", 10, 10, 1, "white", {10, 0, 0});
    auto* b = MakeSprite(root, "b", 10, 10, 2, "white", {-10, 0, 0});
    b->gameObject()->SetActive(false);
    Bounds local = WidgetTools::CalculateRelativeWidgetBounds(&root->transform());
    // Just "a" counts, reaching from 5 to 15 around x 10. Including the inactive "b" would have
    // pulled the minimum to -15.
    EXPECT_EQ(local.Min(), (Vector3{5, -5, 0}));
    EXPECT_EQ(local.Max(), (Vector3{15, 5, 0}));
    Bounds world = WidgetTools::CalculateAbsoluteWidgetBounds(&root->transform());
    // In world space the root's scale and position apply: 100 + 2 x 5 = 110, and 2 x -5 = -10.
    EXPECT_EQ(world.Min(), (Vector3{110, -10, 0}));
    WidgetTools::ChangeWidgetDepth(root, 100);
    EXPECT_EQ(a->Depth(), 101);
    EXPECT_EQ(b->Depth(), 102);
    // The next free depth is one above the highest, and here the highest belongs to the inactive
    // "b".
    EXPECT_EQ(WidgetTools::CalculateNextDepth(root), 103);
}
