/*
 * Checks how sprites, atlases, textures and the UI root turn their settings into geometry, sizes
 * and positions. The geometry tests step a frame after each change, because the quads are rebuilt
 * during drawing, and then compare area and horizontal extent rather than single vertices. The
 * loading tests write small files to a temporary folder and point the resource root there. That
 * root and the caches are shared by the process, so those tests put them back before checking
 * their results.
 */
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "GuiFixture.h"
#include "engine/Resources.h"
#include "engine/gui/Root.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Textures.h"

using namespace gui;
using namespace guitest;

namespace {
// Sums the area of the quads. The absolute value makes the winding order irrelevant, and
// overlapping quads count twice, so a match also shows that nothing is drawn over itself. Quads
// with two equal corners, as radial fills may use for triangles, still add up correctly.
float Area(const Geometry& g) {
    // Quads as two triangles each (0, 1, 2) and (2, 3, 0).
    float a = 0;
    auto tri = [](Vector3 p, Vector3 q, Vector3 r) {
        return std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    };
    // Testing i + 3 against the size handles an empty list without the unsigned underflow that
    // size() - 3 would cause.
    for (size_t i = 0; i + 3 < g.verts.size(); i += 4)
        a +=
            tri(g.verts[i], g.verts[i + 1], g.verts[i + 2]) + tri(g.verts[i + 2], g.verts[i + 3], g.verts[i]);
    return a;
}
// Collects the distinct x values in ascending order, so the first and last are the left and right
// edges and the ones between are the inner cuts.
std::set<float> Xs(const Geometry& g) {
    std::set<float> xs;
    for (auto& v : g.verts) xs.insert(v.x);
    return xs;
}
}  // namespace

TEST_F(GuiTest, SpriteTypesFillTheExpectedGeometry) {
    auto* p = MakePanel("p", 0);
    auto* s = MakeSprite(p, "s", 64, 64, 0, "frame");
    Draw();
    EXPECT_EQ(s->GetGeometry().QuadCount(), 1u);
    // The frame sprite lies at (16, 0) 32 x 32 in a 256 x 256 atlas: u 1/16..3/16, v 7/8..1.
    EXPECT_FLOAT_EQ(s->GetGeometry().uvs[0].x, 16.0f / 256);
    // Atlas rows are counted from the top but v from the bottom, so a sprite 32 high at the top of
    // the atlas has its lower edge at 1 - 32/256 = 0.875.
    EXPECT_FLOAT_EQ(s->GetGeometry().uvs[0].y, 1 - 32.0f / 256);
    EXPECT_FLOAT_EQ(s->GetGeometry().uvs[2].x, 48.0f / 256);

    s->SetType(BasicSprite::Type::Sliced);
    Draw();
    // The borders cut the sprite into three columns and three rows. Without the centre eight quads
    // remain, and their area is the full square less the inner 48 x 48.
    EXPECT_EQ(s->GetGeometry().QuadCount(), 9u);
    EXPECT_EQ(Xs(s->GetGeometry()), (std::set<float>{-32, -24, 24, 32}));  // 8-pixel borders kept whole
    s->SetFillCenter(false);
    Draw();
    EXPECT_EQ(s->GetGeometry().QuadCount(), 8u);
    EXPECT_FLOAT_EQ(Area(s->GetGeometry()), 64 * 64 - 48 * 48);
    // Narrower than both side borders together, 8 + 8, the sprite could not keep them whole.
    EXPECT_EQ(s->MinWidth(), 16);

    s->SetType(BasicSprite::Type::Tiled);
    s->SetDimensions(40, 16);  // tiles of the 16 x 16 inside: 2.5 across, one up
    Draw();
    // Two whole tiles and a third cut to half its width fill the 40 units. The centre switched off
    // above has no effect on this type.
    EXPECT_EQ(s->GetGeometry().QuadCount(), 3u);
    EXPECT_FLOAT_EQ(Area(s->GetGeometry()), 40 * 16);

    s->SetType(BasicSprite::Type::Filled);
    s->SetDimensions(100, 100);
    s->SetFillDirection(BasicSprite::FillDirection::Horizontal);
    s->SetFillAmount(0.25f);
    Draw();
    // A quarter of 100 is 25, counted from the left edge at -50. With origin 1 the same share is
    // counted from the right edge.
    EXPECT_EQ(Xs(s->GetGeometry()), (std::set<float>{-50, -25}));
    s->SetFillOrigin(1);
    Draw();
    EXPECT_EQ(Xs(s->GetGeometry()), (std::set<float>{25, 50}));
}

TEST_F(GuiTest, RadialFillsCoverTheirShareFromTheirOrigin) {
    auto* p = MakePanel("p", 0);
    auto* s = MakeSprite(p, "s", 100, 100);
    s->SetType(BasicSprite::Type::Filled);
    struct Case {
        BasicSprite::FillDirection dir;
        // For Radial360 an origin of 2 starts at the top and 0 at the bottom. The square has an
        // area of 10000, so 0.25 from the top is one quarter of 2500, and 0.125 is the triangle up
        // to the diagonal, 50 x 50 / 2 = 1250.
        int origin;
        bool invert;
        float amount;
        float area;
        float x0, x1;  // horizontal extent of what is drawn
    } cases[] = {
        {BasicSprite::FillDirection::Radial360, 2, false, 0.25f, 2500, 0,
         50},  // top, clockwise: top-right quarter
        {BasicSprite::FillDirection::Radial360, 2, true, 0.25f, 2500, -50, 0},   // anticlockwise: top-left
        {BasicSprite::FillDirection::Radial360, 2, false, 0.125f, 1250, 0, 50},  // half of the quarter
        {BasicSprite::FillDirection::Radial360, 0, false, 0.5f, 5000, -50,
         0},  // bottom, clockwise: left half
        {BasicSprite::FillDirection::Radial180, 0, false, 0.5f, 5000, -50,
         0},  // the left half of the top half-disc
        {BasicSprite::FillDirection::Radial90, 0, false, 0.5f, 5000, -50,
         50},  // corner turn: half the square
        {BasicSprite::FillDirection::Radial360, 2, false, 1.0f, 10000, -50, 50},
        {BasicSprite::FillDirection::Radial360, 2, false, 0.0f, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.dir)) + "/" + std::to_string(c.origin) + "/" +
                     std::to_string(c.amount));
        s->SetFillDirection(c.dir);
        s->SetFillOrigin(c.origin);
        s->SetInvertFill(c.invert);
        s->SetFillAmount(c.amount);
        Draw();
        EXPECT_NEAR(Area(s->GetGeometry()), c.area, 0.5f);
        // An empty fill may leave no vertices, and reading the first or last element of an empty
        // set is undefined.
        if (c.area > 0) {
            auto xs = Xs(s->GetGeometry());
            EXPECT_NEAR(*xs.begin(), c.x0, 1e-3f);
            EXPECT_NEAR(*xs.rbegin(), c.x1, 1e-3f);
        }
    }
}

TEST_F(GuiTest, FlipGradientPaddingAndPixelPerfect) {
    auto* p = MakePanel("p", 0);
    auto* s = MakeSprite(p, "s", 64, 64, 0, "white");
    s->SetFlip(BasicSprite::Flip::Horizontally);
    s->SetApplyGradient(true);
    s->SetGradient({1, 1, 1, 1}, {0, 0, 0, 1});
    Draw();
    const auto& g = s->GetGeometry();
    // Vertex 0 is bottom-left and vertex 2 top-right, so u normally grows from one to the other.
    EXPECT_GT(g.uvs[0].x, g.uvs[2].x);          // u runs backwards
    // The gradient takes the top colour first and the bottom colour second.
    EXPECT_EQ(g.cols[0], (Color{0, 0, 0, 1}));  // bottom-left
    EXPECT_EQ(g.cols[1], (Color{1, 1, 1, 1}));  // top-left

    // "padded" is 20 x 10 with padding 2, 1, 2, 1: pixel-perfect takes 24 x 12 and draws the
    // sprite inside the padding.
    s->SetSpriteName("padded");
    s->SetFlip(BasicSprite::Flip::Nothing);
    s->transform().SetLocalPosition({10.4f, 3.6f, 0});
    s->transform().SetLocalScale({2, 2, 1});
    s->MakePixelPerfect();
    // The padding is part of the size: 2 + 20 + 2 across and 1 + 10 + 1 down. Centred, the widget
    // spans -12..12 by -6..6, and taking the padding off again gives the drawn box below.
    EXPECT_EQ(s->Width(), 24);
    EXPECT_EQ(s->Height(), 12);
    // The position is rounded to whole units, so 10.4 goes down to 10 and 3.6 up to 4.
    EXPECT_EQ(s->transform().LocalPosition(), (Vector3{10, 4, 0}));
    EXPECT_EQ(s->transform().LocalScale(), (Vector3{2, 2, 1}));  // the scale is left alone
    EXPECT_EQ(s->DrawingDimensions(), (Vector4{-10, -5, 10, 5}));
    EXPECT_EQ(s->Padding(), (Vector4{2, 1, 2, 1}));
}

TEST_F(GuiTest, AtlasDocumentsParseAndBrokenOnesAreRefused) {
    std::string error;
    auto atlas = Atlas::FromJson("ok", R"({"texture": "ok.png", "width": 128, "height": 64, "pixelSize": 2,
        "premultipliedAlpha": true,
        "sprites": [{"name": "a", "x": 1, "y": 2, "w": 3, "h": 4, "border": [1, 2, 3, 4]},
                    {"name": "b", "x": 0, "y": 0, "width": 8, "height": 8,
                     "padding": {"left": 1, "top": 2}}]})",
                                 &error);
    ASSERT_TRUE(atlas) << error;
    // The texture name in the document is relative to the atlas folder, which is added on parsing.
    EXPECT_EQ(atlas->Texture(), "atlases/ok.png");
    EXPECT_EQ(atlas->PixelSize(), 2);
    EXPECT_TRUE(atlas->PremultipliedAlpha());
    EXPECT_EQ(atlas->SpriteMaterial()->ShaderName(), "Unlit/Premultiplied Colored");
    EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"a", "b"}));
    const SpriteData* a = atlas->GetSprite("a");
    ASSERT_TRUE(a);
    // A border array is read as left, bottom, right, top. Sprite "b" shows the other accepted
    // spellings: width and height in full, and named sides for the padding.
    EXPECT_EQ(a->borderLeft, 1);
    EXPECT_EQ(a->borderBottom, 2);
    EXPECT_EQ(a->borderRight, 3);
    EXPECT_EQ(a->borderTop, 4);
    EXPECT_EQ(atlas->GetSprite("b")->paddingTop, 2);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);

    const char* broken[] = {
        "not json",
        "[1, 2]",
        R"({"width": 1})",
        R"({"texture": "t.png", "sprites": {}})",
        R"({"texture": "t.png", "sprites": [{"x": 1}]})",
        R"({"texture": "t.png", "sprites": [{"name": "a", "w": "wide"}]})",
        R"({"texture": "t.png", "sprites": [{"name": "a", "border": [1, 2]}]})",
        R"({"texture": "t.png", "sprites": [{"name": "a", "w": -3}]})",
    };
    for (const char* doc : broken) {
        // Cleared for each document, so that a message left by the previous one cannot pass for
        // this one's.
        error.clear();
        EXPECT_FALSE(Atlas::FromJson("bad", doc, &error)) << doc;
        EXPECT_FALSE(error.empty()) << doc;
    }
    // A missing file is an error once, not a crash, and a sprite on it shows its placeholder.
    EXPECT_FALSE(Atlas::Load("no_such_atlas"));
    auto* s = MakeSprite(MakePanel("p", 0), "s", 10, 10);
    s->SetAtlas(std::string_view("no_such_atlas"));
    EXPECT_EQ(s->Placeholder(), "no_such_atlas/white");
}

TEST_F(GuiTest, RootMapsTheDesignOntoTheScreen) {
    struct Case {
        Vector2 screen;
        bool fitWidth, fitHeight;
        // The height in units that the screen stands for. Fitting by width keeps 720 units across,
        // so 1080 x 2340 gives 720 x 2340 / 1080 = 1560. With both fits the larger result is used:
        // on 1536 x 2048 the width asks for 960 and the height for 1280.
        int activeHeight;
    } cases[] = {
        {{720, 1280}, false, true, 1280},   // the design size
        {{1440, 2560}, false, true, 1280},  // twice the pixels: half a unit each
        {{1080, 2340}, true, false, 1560},  // a tall phone fitted by width
        {{1080, 2340}, true, true, 1560},   // both: the tighter side wins
        {{1536, 2048}, true, true, 1280},   // a tablet keeps the height
    };
    auto* go = GameObject::Create("UI Root");
    auto* root = go->AddComponent<Root>();
    auto* child = MakeSprite(go, "s", 10, 10, 0, "white", {100, 0, 0});
    for (auto& c : cases) {
        engine.App().screenSize = c.screen;
        root->SetFitWidth(c.fitWidth);
        root->SetFitHeight(c.fitHeight);
        // Applies the new screen size at once, so no frame has to be stepped between cases.
        Root::UpdateAll();
        EXPECT_EQ(root->ActiveHeight(), c.activeHeight);
        // Units per pixel. At 1440 x 2560 it is 0.5, so 100 units cover 200 pixels and the child
        // lands at 720 + 200 = 920.
        float adjust = static_cast<float>(c.activeHeight) / c.screen.y;
        EXPECT_FLOAT_EQ(root->PixelSizeAdjustment(), adjust);
        EXPECT_FLOAT_EQ(Root::GetPixelSizeAdjustment(child->gameObject()), adjust);
        // 100 units right of the screen's centre.
        EXPECT_NEAR(child->transform().Position().x, c.screen.x / 2 + 100 / adjust, 1e-3f);
    }
}

TEST_F(GuiTest, TextureWidgetTakesItsImageSize) {
    // Registering a name with its size lets the widget use it without an image file.
    Textures::Register("cards/ace", 128, 256);
    auto* t = GameObject::Create("t", MakePanel("p", 0))->AddComponent<Texture>();
    EXPECT_TRUE(t->SetTexture("cards/ace"));
    t->SetUVRect({0, 0, 0.5f, 1});
    t->MakePixelPerfect();
    // The UV rectangle shows the left half of the image, so the natural width is half of 128 while
    // the height stays whole.
    EXPECT_EQ(t->Width(), 64);
    EXPECT_EQ(t->Height(), 256);
    const DrawCall& c = Draw().calls.at(0);
    EXPECT_EQ(c.texture, "cards/ace");
    EXPECT_FLOAT_EQ(c.vertices[2].uv.x, 0.5f);
    EXPECT_FALSE(t->SetTexture("cards/none"));
    // A failed lookup leaves the widget without a picture, so it adds no draw call.
    EXPECT_TRUE(Draw().calls.empty());
    // The fixture's destructor clears atlases, not textures, so the registered name is removed
    // here.
    Textures::ClearCache();
}

// A picture is named without its folder or extension, as card and flag pictures are; a name that
// gives the folder still finds it.
TEST_F(GuiTest, TexturesAreFoundByNameInTheTexturesFolder) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs going on at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("gui_textures_" + std::to_string(::getpid()));
    fs::create_directories(dir / "textures" / "flags");
    // The header of a 4 x 6 PNG: the signature and the image header chunk.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    4,    0, 0, 0, 6};
    // The files end after the 24 bytes that include width and height as big-endian numbers, so the
    // size has to come from the header alone, without decoding an image.
    for (const char* file : {"card.png", "flags/kr.png"}) {
        std::ofstream out(dir / "textures" / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png), sizeof png);
    }
    std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(dir.string());
    // Emptied before the lookups so that they search the new folder, and again afterwards so that
    // its entries do not outlast it.
    Textures::ClearCache();
    auto bare = Textures::Find("card");
    auto inFolder = Textures::Find("flags/kr");
    auto given = Textures::Find("textures/card");
    auto none = Textures::Find("nothing");
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // skip the clean-up.
    engine::Resources::SetRoot(previous);
    Textures::ClearCache();
    fs::remove_all(dir);
    ASSERT_TRUE(bare && inFolder && given);
    EXPECT_EQ(bare->resource, "textures/card.png");
    EXPECT_EQ(bare->width, 4);
    EXPECT_EQ(bare->height, 6);
    EXPECT_EQ(inFolder->resource, "textures/flags/kr.png");
    EXPECT_EQ(given->resource, "textures/card.png");
    EXPECT_FALSE(none);
}

TEST_F(GuiTest, KeptAspectRatioMakesOneSideFollowTheOther) {
    auto* s = MakeSprite(MakePanel("p", 0), "s", 200, 100);
    // The ratio is taken from the current size, 200 / 100 = 2. It is kept as a value of its own:
    // after the width is set to 300, a height of 60 still gives 120.
    s->SetKeepAspectRatio(AspectRatioSource::BasedOnHeight);
    s->SetHeight(50);
    EXPECT_EQ(s->Width(), 100);
    s->SetWidth(300);  // the width is free to change; the next height takes the ratio again
    s->SetHeight(60);
    EXPECT_EQ(s->Width(), 120);
    s->SetKeepAspectRatio(AspectRatioSource::BasedOnWidth);
    s->SetAspectRatio(4);
    // Now the width leads, and the new ratio applies at once: 120 / 4 = 30.
    EXPECT_EQ(s->Height(), 30);
}

TEST_F(GuiTest, AtlasLoadsFromItsPackagedFileOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gui_atlas_" + std::to_string(::getpid()));
    fs::create_directories(dir / "atlases");
    {
        // The inner block closes the stream, so the document is fully written before it is loaded.
        std::ofstream out(dir / "atlases" / "menu.json");
        out << R"({"texture": "menu.png", "width": 64, "height": 64, "sprites": [{"name": "ok", "w": 8, "h": 8}]})";
    }
    std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(dir.string());
    auto a = Atlas::Load("menu");
    // The second call is answered from the cache. Comparing the two pointers below shows that both
    // are the same object, not two equal copies.
    auto b = Atlas::Load("menu");
    engine::Resources::SetRoot(previous);
    fs::remove_all(dir);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Texture(), "atlases/menu.png");
    EXPECT_TRUE(a->GetSprite("ok"));
}
