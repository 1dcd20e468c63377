/*
 * Builds small panel and widget trees, draws them, and inspects the resulting list of draw calls.
 * The tests cover the order and batching of calls, which panel a widget belongs to, alpha,
 * clipping on the CPU together with the clip shader and its parameters, and the fingerprint of the
 * whole list. Most follow one pattern: set up panels and sprites, call Draw(), and compare calls,
 * vertices or materials with values worked out by hand. Several change something and draw again,
 * to check that results kept from an earlier frame are refreshed.
 */
#include <algorithm>

#include "GuiFixture.h"
#include "engine/gui/Label.h"
#include "engine/gui/Material.h"
#include "engine/gui/Texture.h"

using namespace gui;
using namespace guitest;

namespace {
struct Box {
    float x0, y0, x1, y1;
};
// Starts from an inverted box so that the first vertex replaces all four limits. A call without
// vertices returns that inverted box, with x0 greater than x1.
Box BoundsOf(const DrawCall& c) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& v : c.vertices) {
        b.x0 = std::min(b.x0, v.position.x), b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x), b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}
}  // namespace

// Widgets are created out of depth order on purpose, so the expected list can only come from
// sorting. The two front sprites share an atlas and are neighbours in depth, so they merge into
// one call covering depths 1 to 2.
TEST_F(GuiTest, CallsFollowPanelDepthThenWidgetDepthAndBatchRuns) {
    auto* back = MakePanel("back", 5);
    auto* front = MakePanel("front", 10);
    auto* under = MakePanel("under", -1);
    MakeSprite(front, "f2", 10, 10, 2);
    MakeSprite(front, "f1", 10, 10, 1);
    MakeSprite(back, "b9", 10, 10, 9);
    MakeSprite(under, "u0", 10, 10, 0);
    // A texture widget between two sprites of one panel splits their batch.
    MakeSprite(back, "b1", 10, 10, 1);
    auto* tex = GameObject::Create("tex", back)->AddComponent<Texture>();
    tex->SetMainTexture("cards/none");
    tex->SetDepth(5);

    const DrawList& list = Draw();
    std::vector<std::string> order;
    for (auto& c : list.calls)
        order.push_back(c.panel + ":" + std::to_string(c.depthMin) + "-" + std::to_string(c.depthMax));
    EXPECT_EQ(order,
              (std::vector<std::string>{"under:0-0", "back:1-1", "back:5-5", "back:9-9", "front:1-2"}));
    EXPECT_EQ(list.calls.back().widgetCount, 2);
    EXPECT_EQ(list.calls.back().texture, "atlases/test.png");
    EXPECT_EQ(list.calls.back().atlas, "test");
    EXPECT_EQ(list.calls.back().material.ShaderName(), "Unlit/Transparent Colored");
    // Two sprites in the batch, each a quad of two triangles.
    EXPECT_EQ(list.calls.back().TriangleCount(), 4u);
}

TEST_F(GuiTest, EqualDepthsKeepTheOrderWidgetsWereEnabledIn) {
    auto* p = MakePanel("p", 0);
    auto* a = MakeSprite(p, "a", 10, 10, 3);
    auto* b = MakeSprite(p, "b", 10, 10, 3);
    auto* tex = GameObject::Create("t", p)->AddComponent<Texture>();
    tex->SetMainTexture("x");
    tex->SetDepth(3);
    Draw();
    // Ranks are compared across widget types as well: the texture has the same depth as the
    // sprites but was added last, so it draws last.
    EXPECT_LT(a->DrawRank(), b->DrawRank());
    EXPECT_LT(b->DrawRank(), tex->DrawRank());
    // Raising a depth re-sorts.
    a->SetDepth(4);
    Draw();
    EXPECT_GT(a->DrawRank(), tex->DrawRank());
}

TEST_F(GuiTest, WidgetGoesToTheNearestPanelAndMovesWithItsParent) {
    auto* outer = MakePanel("outer", 0);
    auto* inner = MakePanel("inner", 1, outer);
    auto* s = MakeSprite(outer, "s", 10, 10);
    Draw();
    EXPECT_EQ(s->GetPanel(), outer->GetComponent<Panel>());
    // Only the parent changes here; the next draw has to notice it and move the widget to the
    // inner panel. The outer panel then has nothing left to draw, which leaves one call.
    s->gameObject()->SetParent(inner);
    const DrawList& list = Draw();
    EXPECT_EQ(s->GetPanel(), inner->GetComponent<Panel>());
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].panel, "inner");
    // A panel added later above an orphan picks it up.
    auto* lone = GameObject::Create("lone");
    auto* orphan = MakeSprite(lone, "o", 10, 10);
    // The orphan has no panel above it and adds no call; the one counted here is still the inner
    // panel's.
    EXPECT_EQ(Draw().calls.size(), 1u);
    lone->AddComponent<Panel>()->SetDepth(7);
    const DrawList& after = Draw();
    ASSERT_EQ(after.calls.size(), 2u);
    // Depth 7 sorts after the inner panel's depth 1, so the new call is second.
    EXPECT_EQ(after.calls[1].panel, "lone");
    EXPECT_EQ(orphan->GetPanel(), lone->GetComponent<Panel>());
}

TEST_F(GuiTest, FinalAlphaMultipliesParentWidgetsAndPanels) {
    auto* p = MakePanel("p", 0);
    p->GetComponent<Panel>()->SetAlpha(0.5f);
    auto* parent = MakeSprite(p, "parent", 10, 10);
    parent->SetAlpha(0.5f);
    auto* child = MakeSprite(parent->gameObject(), "child", 10, 10, 1);
    child->SetColor({1, 0, 0, 0.5f});
    const DrawList& list = Draw();
    // Panel 0.5 times parent sprite 0.5 times the child's own 0.5 gives 0.125. The alpha passed in
    // SetColor counts as the widget's own alpha.
    EXPECT_FLOAT_EQ(child->FinalAlpha(), 0.125f);
    ASSERT_FALSE(list.calls.empty());
    // The child is drawn after its parent, so the last vertex of the call belongs to it.
    EXPECT_FLOAT_EQ(list.calls[0].vertices.back().color.a, 0.125f);
    // A panel at alpha 0 draws nothing.
    p->GetComponent<Panel>()->SetAlpha(0);
    EXPECT_TRUE(Draw().calls.empty());
}

// A sprite name the atlas does not have still yields geometry of the widget's size, in a call of
// its own whose placeholder field carries "atlas/sprite" for the backend to show.
TEST_F(GuiTest, MissingSpriteIsATintedBoxNamedForTheBackend) {
    auto* p = MakePanel("p", 0);
    MakeSprite(p, "ok", 10, 10, 0);
    MakeSprite(p, "gone", 40, 20, 1, "no_such_sprite", {100, 50, 0});
    int warnings = 0;
    int id = engine::Log::AddListener([&](engine::LogLevel l, const std::string& t) {
        if (l == engine::LogLevel::Warning && t.find("test/no_such_sprite") != std::string::npos) ++warnings;
    });
    const DrawList& list = Draw();
    // The second draw checks that the warning is given once per missing sprite and not once per
    // frame.
    Draw();
    // The listener captures the local `warnings` by reference, so it must be removed before the
    // test returns.
    engine::Log::RemoveListener(id);
    EXPECT_EQ(warnings, 1);
    ASSERT_EQ(list.calls.size(), 2u);
    const DrawCall& box = list.calls[1];
    EXPECT_EQ(box.placeholder, "test/no_such_sprite");
    EXPECT_EQ(box.texture, "");
    Box b = BoundsOf(box);
    // 40 by 20 centred on (100, 50) gives x from 80 to 120 and y from 40 to 60.
    EXPECT_FLOAT_EQ(b.x0, 80);
    EXPECT_FLOAT_EQ(b.x1, 120);
    EXPECT_FLOAT_EQ(b.y0, 40);
    EXPECT_FLOAT_EQ(b.y1, 60);
}

TEST_F(GuiTest, SoftClipCutsToTheRegionAndFadesOverTheSoftness) {
    auto* p = MakePanel("clip", 0);
    auto* panel = p->GetComponent<Panel>();
    p->transform().SetLocalPosition({200, 300, 0});
    panel->SetClipping(Clipping::SoftClip);
    // The region is centre x, centre y, width, height, relative to the panel. With the panel at
    // (200, 300) it covers x 150 to 250 and y 250 to 350 in world space.
    panel->SetBaseClipRegion({0, 0, 100, 100});
    panel->SetClipSoftness({10, 0});
    // Inside: untouched. Straddling the right edge: cut at x = 250 and faded from 240. Outside: gone.
    MakeSprite(p, "in", 20, 20, 0, "white", {0, 0, 0});
    // Centre 200 + 40 = 240 and width 40, so it spans x 220 to 260 and loses its last 10 units.
    MakeSprite(p, "edge", 40, 20, 1, "white", {40, 0, 0});
    MakeSprite(p, "out", 20, 20, 2, "white", {300, 0, 0});
    const DrawList& list = Draw();
    ASSERT_EQ(list.calls.size(), 1u);
    const DrawCall& c = list.calls[0];
    EXPECT_EQ(c.clip, ClipKind::SoftClip);
    EXPECT_EQ(c.material.ShaderName(), "Hidden/Unlit/Transparent Colored 1");
    // The shader receives the region in the panel's own space, while the vertices checked below
    // are in world space.
    EXPECT_EQ(c.material.GetVector("_ClipRange0"), (Vector4{0, 0, 100, 100}));
    EXPECT_EQ(c.material.GetVector("_ClipArgs0"), (Vector4{10, 0, 0, 0}));
    ASSERT_EQ(c.clipRegions.size(), 1u);
    EXPECT_EQ(c.clipRegions[0].softness, (Vector2{10, 0}));
    // The count includes the sprite that was clipped away completely, so it says nothing about how
    // much geometry is left.
    EXPECT_EQ(c.widgetCount, 3);
    float maxX = -1e9f;
    bool sawFade = false;
    for (auto& v : c.vertices) {
        maxX = std::max(maxX, v.position.x);
        EXPECT_LE(v.position.x, 250.0f + 1e-3f);
        if (v.position.x > 240.0f + 1e-3f) {
            // Alpha falls in a straight line from 1 at x = 240 to 0 at x = 250; at 245 it would be
            // 0.5.
            EXPECT_NEAR(v.color.a, (250.0f - v.position.x) / 10.0f, 1e-4f);
            sawFade = true;
        }
        if (v.position.x >= 230 && v.position.x <= 240.0f) {
            EXPECT_FLOAT_EQ(v.color.a, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(maxX, 250.0f);
    // Without this, the alpha check in the loop would pass unnoticed if no vertex lay in the fade
    // band.
    EXPECT_TRUE(sawFade);
    // The first widget was not cut: its four corners are still there.
    EXPECT_EQ(c.vertices[0].position, (Vector2{190, 290}));
}

TEST_F(GuiTest, NestedSoftClipUsesBothRegionsAndTheShaderForTwo) {
    auto* outer = MakePanel("outer", 0);
    outer->GetComponent<Panel>()->SetClipping(Clipping::SoftClip);
    outer->GetComponent<Panel>()->SetBaseClipRegion({0, 0, 100, 100});
    outer->GetComponent<Panel>()->SetClipSoftness({0, 0});
    auto* inner = MakePanel("inner", 1, outer);
    inner->GetComponent<Panel>()->SetClipping(Clipping::SoftClip);
    // Covers x -10 to 90 and y -10 to 10, while the outer region covers -50 to 50 on both axes.
    // The 200 by 200 sprite is larger than both, so the edges found below come from the clips
    // alone.
    inner->GetComponent<Panel>()->SetBaseClipRegion({40, 0, 100, 20});
    inner->GetComponent<Panel>()->SetClipSoftness({0, 0});
    MakeSprite(inner, "s", 200, 200);
    const DrawList& list = Draw();
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].material.ShaderName(), "Hidden/Unlit/Transparent Colored 2");
    // The count includes the clipping panel above, and it matches the number at the end of the
    // shader name.
    EXPECT_EQ(inner->GetComponent<Panel>()->ClipCount(), 2);
    Box b = BoundsOf(list.calls[0]);
    EXPECT_FLOAT_EQ(b.x0, -10);  // the inner region's left edge
    EXPECT_FLOAT_EQ(b.x1, 50);   // the outer region's right edge
    EXPECT_FLOAT_EQ(b.y0, -10);
    EXPECT_FLOAT_EQ(b.y1, 10);
}

namespace {
// A clip shape from four marker objects.
class Quad : public engine::Component, public ClipShape {
public:
    std::vector<GameObject*> corners;
    // Corners are given in world space. With fewer than four markers it returns false and leaves
    // `out` untouched, which the last check of the polygon test relies on.
    bool GetClipCorners(std::array<Vector3, 4>& out) const override {
        if (corners.size() < 4) return false;
        for (int i = 0; i < 4; ++i) out[i] = corners[i]->transform().Position();
        return true;
    }
};
}  // namespace

TEST_F(GuiTest, PolygonClipCutsToTheShapeAndWritesItsEdges) {
    auto* p = MakePanel("poly", 0);
    p->transform().SetLocalPosition({100, 100, 0});
    auto* panel = p->GetComponent<Panel>();
    auto* shape = p->AddComponent<Quad>();
    // A diamond around the panel's origin (world (100, 100)).
    for (Vector3 c : {Vector3{0, -50, 0}, Vector3{50, 0, 0}, Vector3{0, 50, 0}, Vector3{-50, 0, 0}}) {
        auto* m = GameObject::Create("corner", p);
        m->transform().SetLocalPosition(c);
        shape->corners.push_back(m);
    }
    panel->SetClipping(Clipping::Polygon);
    panel->SetClipShape(shape);
    MakeSprite(p, "square", 100, 100);
    const DrawList& list = Draw();
    ASSERT_EQ(list.calls.size(), 1u);
    const DrawCall& c = list.calls[0];
    EXPECT_EQ(c.clip, ClipKind::Polygon);
    EXPECT_EQ(c.material.ShaderName(), "TibHidden/Unlit/Transparent Colored");
    // Each vector holds a corner relative to the panel, then the step to the next corner. The
    // first runs from (0, -50) to (50, 0), which gives (0, -50, 50, 50); the last wraps from (-50,
    // 0) back to the first corner.
    EXPECT_EQ(c.material.GetVector("_ClipRange0"), (Vector4{0, -50, 50, 50}));
    EXPECT_EQ(c.material.GetVector("_ClipRange1"), (Vector4{50, 0, -50, 50}));
    EXPECT_EQ(c.material.GetVector("_ClipRange2"), (Vector4{0, 50, -50, -50}));
    EXPECT_EQ(c.material.GetVector("_ClipRange4"), (Vector4{-50, 0, 50, -50}));
    // The fourth edge goes into _ClipRange4, not _ClipRange3. The shader parameters skip that
    // number, so the names must not be built from a plain index.
    EXPECT_FALSE(c.material.HasVector("_ClipRange3"));
    // Polygon clipping is not counted among the rectangular regions.
    EXPECT_EQ(panel->ClipCount(), 0);
    // The square cut to the diamond: area 5000 instead of 10000.
    float area = 0;
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        Vector2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
                d = c.vertices[c.indices[i + 2]].position;
        // Half the cross product of two edges is a triangle's area. The absolute value makes the
        // sum independent of winding, so this check does not depend on how the clipped shape is
        // split into triangles.
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 5000.0f, 0.5f);
    Box b = BoundsOf(c);
    EXPECT_FLOAT_EQ(b.x0, 50);
    EXPECT_FLOAT_EQ(b.x1, 150);
    // With a shape short of four points the last corners stay in use.
    shape->corners.resize(3);
    EXPECT_EQ(Draw().calls[0].material.GetVector("_ClipRange0"), (Vector4{0, -50, 50, 50}));
}

// Walks one panel through several modes with a draw after each, so a material kept from the
// previous mode would show up as the wrong shader name.
TEST_F(GuiTest, ClippingModeChangeRemakesTheMaterialAndAMissingShaderFallsBackUnclipped) {
    auto* p = MakePanel("p", 0);
    auto* panel = p->GetComponent<Panel>();
    panel->SetClipping(Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 10, 10});
    MakeSprite(p, "s", 100, 100);
    EXPECT_EQ(Draw().calls[0].material.ShaderName(), "Hidden/Unlit/Transparent Colored 1");
    panel->SetClipping(Clipping::TextureMask);
    panel->SetClipTexture("masks/round");
    const DrawCall& mask = Draw().calls[0];
    EXPECT_EQ(mask.material.ShaderName(), "Hidden/Unlit/Transparent Colored (TextureClip)");
    EXPECT_EQ(mask.material.GetTexture("_ClipTex"), "masks/round");
    EXPECT_EQ(mask.clip, ClipKind::TextureMask);
    // This mode is about constraining only: the draw call looks the same as one from an unclipped
    // panel.
    panel->SetClipping(Clipping::ConstrainButDontClip);
    const DrawCall& plain = Draw().calls[0];
    EXPECT_EQ(plain.material.ShaderName(), "Unlit/Transparent Colored");
    EXPECT_EQ(plain.clip, ClipKind::None);

    // The same shader was found for the first draw of this test, so the lookup has to be made
    // again when the mode changes back.
    Shaders::Unregister("Hidden/Unlit/Transparent Colored 1");
    panel->SetClipping(Clipping::SoftClip);
    const DrawCall& fallback = Draw().calls[0];
    // Restored right after the draw, before the checks, so the shortened registry affects nothing
    // else.
    Shaders::Reset();
    EXPECT_EQ(fallback.material.ShaderName(), "Unlit/Transparent Colored");
    EXPECT_EQ(fallback.clip, ClipKind::None);
    // The four corners of the sprite are still there: when the clip shader is missing, the
    // geometry is not cut on the CPU either.
    EXPECT_EQ(fallback.vertices.size(), 4u);
}

// A material may already name a clipped variant. The prefix and ending are taken off before the
// panel's own are added: "Hidden/Unlit/Transparent Colored 2" becomes "Unlit/Transparent Colored",
// then "Hidden/Unlit/Transparent Colored 1" for a single clip region.
TEST_F(GuiTest, ShaderBaseNamesAreDerivedBeforeClipping) {
    auto* p = MakePanel("p", 0);
    auto* panel = p->GetComponent<Panel>();
    panel->SetClipping(Clipping::SoftClip);
    struct Case {
        const char* shader;
        const char* expected;
    } cases[] = {
        {"GUI/Text Shader", "Hidden/Unlit/Text 1"},
        {"Hidden/Unlit/Transparent Colored 2", "Hidden/Unlit/Transparent Colored 1"},
        {"Unlit/Text (SoftClip)", "Hidden/Unlit/Text 1"},
        {"Hidden/Unlit/Premultiplied Colored (TextureClip)", "Hidden/Unlit/Premultiplied Colored 1"},
    };
    auto* s = MakeSprite(p, "s", 10, 10);
    for (auto& c : cases) {
        s->SetMaterial(std::make_shared<Material>(c.shader, "atlases/test.png"));
        EXPECT_EQ(Draw().calls[0].material.ShaderName(), c.expected) << c.shader;
    }
}

TEST_F(GuiTest, WidgetsOutOfTheCameraDepthRangeAreNotDrawn) {
    auto* p = MakePanel("p", 0);
    auto* s = MakeSprite(p, "s", 10, 10);
    EXPECT_EQ(Draw().calls.size(), 1u);
    s->transform().SetLocalPosition({0, 0, 10000});
    EXPECT_TRUE(Draw().calls.empty());
    EXPECT_FALSE(s->IsVisible());
}

// Clipped vertices depend on both the widget and the panel's clip, so a change to either has to
// reach the next draw. The steps change one, then the other, then position and colour together.
TEST_F(GuiTest, ClippedGeometryFollowsClipAndWidgetChangesAcrossFrames) {
    auto* p = MakePanel("clip", 0);
    auto* panel = p->GetComponent<Panel>();
    panel->SetClipping(Clipping::SoftClip);
    panel->SetClipSoftness({0, 0});
    panel->SetBaseClipRegion({0, 0, 100, 100});
    auto* s = MakeSprite(p, "edge", 40, 20, 0, "white", {40, 0, 0});  // x 20..60, cut at 50
    // Draws a new frame on each call, so two calls in a row also test the unchanged case. at()
    // throws on an empty list instead of reading past its end.
    auto maxX = [&] {
        float m = -1e9f;
        for (auto& v : Draw().calls.at(0).vertices) m = std::max(m, v.position.x);
        return m;
    };
    EXPECT_FLOAT_EQ(maxX(), 50);
    EXPECT_FLOAT_EQ(maxX(), 50);  // drawn again unchanged
    // The offset shifts the region to x -55 to 45, so the cut moves while the widget stays put.
    panel->SetClipOffset({-5, 0});
    EXPECT_FLOAT_EQ(maxX(), 45);
    s->transform().SetLocalPosition({0, 0, 0});  // x -20..20: inside again
    EXPECT_FLOAT_EQ(maxX(), 20);
    s->transform().SetLocalPosition({40, 0, 0});
    s->SetColor({1, 0, 0, 1});
    EXPECT_FLOAT_EQ(maxX(), 45);
    EXPECT_EQ(Draw().calls.at(0).vertices.at(0).color, (Color{1, 0, 0, 1}));
}

namespace {
class Broken : public Widget {
public:
    void OnFill(std::vector<Vector3>&, std::vector<Vector2>&, std::vector<Color>&) override {
        throw std::runtime_error("bad fill");
    }
};
}  // namespace

TEST_F(GuiTest, AWidgetThatThrowsInItsFillCostsOnlyItsOwnGeometry) {
    auto* p = MakePanel("p", 0);
    MakeSprite(p, "before", 10, 10, 0);
    // Depth 1 places it between the two good sprites, so both the widget drawn before the failure
    // and the one after it are checked.
    GameObject::Create("broken", p)->AddComponent<Broken>()->SetDepth(1);
    MakeSprite(p, "after", 10, 10, 2);
    const DrawList& list = Draw();
    int widgets = 0;
    for (auto& c : list.calls) widgets += c.widgetCount;
    EXPECT_EQ(widgets, 2);
}

// A backend keeps the picture on screen while the fingerprint stays: it must change with anything
// drawn and with nothing else.
TEST_F(GuiTest, FingerprintChangesWithThePictureOnly) {
    auto* p = MakePanel("p", 0);
    auto* s = MakeSprite(p, "s", 10, 10, 0);
    // Kept by value, since it is compared with the fingerprints of later draws.
    const uint64_t first = Draw().Fingerprint();
    EXPECT_EQ(Draw().Fingerprint(), first) << "a frame with no change";
    p->SetName("renamed");
    EXPECT_EQ(Draw().Fingerprint(), first) << "names are not drawn";
    s->transform().SetLocalPosition({1, 0, 0});
    const uint64_t moved = Draw().Fingerprint();
    EXPECT_NE(moved, first);
    s->SetAlpha(0.5f);
    EXPECT_NE(Draw().Fingerprint(), moved);
    s->SetAlpha(1);
    s->transform().SetLocalPosition({0, 0, 0});
    // Undoing both changes gives the first value again, so the fingerprint depends on what is
    // drawn and not on how many changes were made.
    EXPECT_EQ(Draw().Fingerprint(), first) << "back as it was";
}
