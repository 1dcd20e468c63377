/*
 * Checks the vertices, uvs and colours that the box sprite and the polygon produce, and the clip
 * values a panel takes from a polygon. Shape tests call a widget's fill through FillOf and look at
 * the raw lists, where four vertices in a row make one quad. Tests that depend on a widget
 * noticing a change, or on the panel's material, go through Draw instead. The fixture supplies the
 * box's atlas pieces and builds boxes and polygons to order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/Panel.h"
#include "engine/gui/tests/GuiFixture.h"
#include "ui/TibBoxSprite.h"
#include "ui/TibPolygon.h"
#include "ui/TibRect.h"
#include "ui/TibVertex.h"

namespace {

using engine::GameObject;
using gui::Color;
using gui::Vector3;

// Parallel lists: the same index in verts, uvs and cols belongs to the same vertex.
struct Fill {
    std::vector<gui::Vector3> verts;
    std::vector<gui::Vector2> uvs;
    std::vector<Color> cols;
};

// Fills fresh, empty lists on every call, so the result shows the widget's present state whether
// or not it has noticed a change.
template <class W>
Fill FillOf(W* widget) {
    Fill f;
    widget->OnFill(f.verts, f.uvs, f.cols);
    return f;
}

// Width and height covered by quad `q`.
gui::Vector2 QuadSize(const Fill& f, int q) {
    // The bounds start inside out, so the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        // Quad q owns vertices q * 4 to q * 4 + 3, so quad 1 is vertices 4 to 7.
        const Vector3& v = f.verts[static_cast<size_t>(q * 4 + i)];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x1 - x0, y1 - y0};
}

class ShapesTest : public guitest::GuiTest {
protected:
    ShapesTest() {
        // A box's pieces: 10 x 10 corners, 12 x 10 top and bottom edges, 10 x 12 side edges.
        int x = 0;
        for (auto [name, w, h] : std::vector<std::tuple<const char*, int, int>>{{"tl", 10, 10},
                                                                                {"t", 12, 10},
                                                                                {"tr", 10, 10},
                                                                                {"l", 10, 12},
                                                                                {"r", 10, 12},
                                                                                {"bl", 10, 10},
                                                                                {"b", 12, 10},
                                                                                {"br", 10, 10}}) {
            // The pieces lie side by side in one row of the atlas, x growing by each width: "tl"
            // starts at 0, "t" at 10, "tr" at 22. They don't overlap, so their uvs differ.
            atlas_->AddSprite({name, x, 100, w, h});
            x += w;
        }
    }
    // The top-left piece is the sprite's ordinary name; the other seven have fields of their own.
    // All eight must be in the atlas, or the box draws nothing.
    TibBoxSprite* Box(GameObject* parent) {
        auto* box = GameObject::Create("Box", parent)->AddComponent<TibBoxSprite>();
        box->SetAtlas(atlas_);
        box->SetSpriteName("tl");
        box->mSpriteName_t = "t", box->mSpriteName_tr = "tr", box->mSpriteName_l = "l",
        box->mSpriteName_r = "r";
        box->mSpriteName_bl = "bl", box->mSpriteName_b = "b", box->mSpriteName_br = "br";
        box->SetDimensions(56, 56);
        return box;
    }
    // A polygon with vertex markers at the given local positions, each its own colour.
    TibPolygon* Polygon(GameObject* parent, const std::vector<Vector3>& points) {
        auto* polygon = GameObject::Create("Polygon", parent)->AddComponent<TibPolygon>();
        // The polygon is red and its markers green, so a vertex's colour tells which of the two it
        // was taken from.
        polygon->SetColor({1, 0, 0, 1});
        for (const Vector3& p : points) {
            auto* marker = GameObject::Create("v", polygon->gameObject());
            marker->transform().SetLocalPosition(p);
            auto* v = marker->AddComponent<TibVertex>();
            v->m_Color = {0, 1, 0, 1};
            // The order of this list, not the order of the child objects, is what the tests index
            // by.
            polygon->mListVerts.push_back(v);
        }
        return polygon;
    }
};

TEST_F(ShapesTest, BoxPiecesShareOneScaleAndFillTheWidget) {
    auto* panel = MakePanel("p", 0);
    TibBoxSprite* box = Box(panel);
    Fill f = FillOf(box);
    // Eight pieces of four vertices each; the box has no centre piece.
    ASSERT_EQ(f.verts.size(), 32u);
    // sx = sy = 56 / (10 + 12 + 10 - 4) = 2: the corner covers 18 x 18, the top edge 20 x 20.
    EXPECT_EQ(QuadSize(f, 0), (gui::Vector2{18, 18}));
    // The edge loses a column at each end, (12 - 2) * 2 = 20 wide, but keeps all its rows, 10 * 2
    // = 20 high. With an 18 wide corner on both sides the row adds up to 18 + 20 + 18 = 56.
    EXPECT_EQ(QuadSize(f, 1), (gui::Vector2{20, 20}));
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vector3& v : f.verts)
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    EXPECT_EQ((gui::Vector4{x0, y0, x1, y1}), (gui::Vector4{-28, -28, 28, 28}));
    // The corner's source drops its inner column and row: 9 x 9 of its 10 x 10 atlas pixels.
    EXPECT_FLOAT_EQ((f.uvs[2].x - f.uvs[0].x) * 256, 9);
    // Multiplying by 256 turns a uv difference into atlas pixels. Vertex 1 is compared with vertex
    // 0 for the height, vertex 2 for the width.
    EXPECT_FLOAT_EQ((f.uvs[1].y - f.uvs[0].y) * 256, 9);

    // One missing piece empties the whole box instead of leaving a hole in it.
    box->mSpriteName_br = "missing";
    EXPECT_TRUE(FillOf(box).verts.empty());
}

TEST_F(ShapesTest, PolygonVerticesGoOutFourToAQuad) {
    // Fewer than three markers give nothing. Otherwise the last marker is repeated until the count
    // is a multiple of four: 5 markers give 8 vertices, with marker 4 used four times.
    const struct {
        int vertices;
        std::vector<int> slots;  // the marker index each emitted vertex comes from
    } cases[] = {
        {2, {}},
        {3, {0, 1, 2, 2}},
        {4, {0, 1, 2, 3}},
        {5, {0, 1, 2, 3, 4, 4, 4, 4}},
        {7, {0, 1, 2, 3, 4, 5, 6, 6}},
    };
    auto* panel = MakePanel("p", 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertices);
        std::vector<Vector3> points;
        // Marker i sits at x = i + 1, so an emitted x names its marker: x = 3 comes from marker 2.
        // Starting at 1 keeps marker 0 apart from a vertex at the origin.
        for (int i = 0; i < c.vertices; ++i) points.push_back({static_cast<float>(i + 1), 0, 0});
        Fill f = FillOf(Polygon(panel, points));
        ASSERT_EQ(f.verts.size(), c.slots.size());
        for (size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(f.verts[i].x, c.slots[i] + 1.0f);
            EXPECT_EQ(f.cols[i], (Color{0, 1, 0, 1}));
        }
    }
    // A vertex that is gone draws at the origin in the polygon's colour.
    TibPolygon* polygon = Polygon(panel, {{5, 5, 0}, {6, 6, 0}, {7, 7, 0}});
    polygon->mListVerts[1] = engine::Ref<TibVertex>();
    Fill f = FillOf(polygon);
    EXPECT_EQ(f.verts[1], (Vector3{0, 0, 0}));
    EXPECT_EQ(f.cols[1], (Color{1, 0, 0, 1}));
}

TEST_F(ShapesTest, AVertexRefillsItsPolygonWhenItsColourChoiceChanges) {
    auto* panel = MakePanel("p", 0);
    TibPolygon* polygon = Polygon(panel, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    Draw();
    // Reads the geometry kept from the last draw. FillOf would refill on the spot and hide a
    // missed change.
    EXPECT_EQ(polygon->GetGeometry().cols.at(0), (Color{0, 1, 0, 1}));
    // Only the marker's field is written and nothing is called on the polygon, so the next Draw
    // has to find the change by itself.
    polygon->mListVerts[0]->m_Use_Color = false;
    Draw();
    EXPECT_EQ(polygon->GetGeometry().cols.at(0), (Color{1, 0, 0, 1}));
}

TEST_F(ShapesTest, APolygonClipsItsPanelByItsFirstFourVertices) {
    auto* go = MakePanel("clipped", 0);
    auto* panel = go->GetComponent<gui::Panel>();
    TibPolygon* shape =
        Polygon(go, {{0, -50, 0}, {50, 0, 0}, {0, 50, 0}, {-50, 0, 0}, {80, 80, 0}, {90, 90, 0}});
    panel->SetClipping(gui::Clipping::Polygon);
    panel->SetClipShape(shape);
    auto* rect = GameObject::Create("Rect", go)->AddComponent<TibRect>();
    rect->SetDimensions(100, 100);
    // Draws again on every call, so a moved vertex is taken into account. Without a draw call the
    // result is all zeros, which fails the comparisons instead of crashing.
    auto vectorOf = [this](const char* name) {
        const gui::DrawCall* call = Draw().FindPanel("clipped");
        return call ? call->material.GetVector(name) : gui::Vector4{};
    };
    EXPECT_EQ(vectorOf("_ClipRange0"), (gui::Vector4{0, -50, 50, 50}));
    // The numbers agree with a corner followed by the step to the next one: (0, -50) plus (50, 50)
    // is the second vertex, and (-50, 0) plus (50, -50) leads from the fourth back to the first.
    EXPECT_EQ(vectorOf("_ClipRange4"), (gui::Vector4{-50, 0, 50, -50}));
    // Index 4 is the fifth vertex, the first one past the four used for clipping, so moving it
    // must leave the clip values alone.
    shape->mListVerts[4]->transform().SetLocalPosition({-90, -90, 0});
    EXPECT_EQ(vectorOf("_ClipRange0"), (gui::Vector4{0, -50, 50, 50}));
    EXPECT_EQ(Draw().FindPanel("clipped")->material.ShaderName(), "TibHidden/Unlit/Transparent Colored");
}

}  // namespace
