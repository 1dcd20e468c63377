#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/gui/Atlas.h"
#include "engine/tests/EngineFixture.h"
#include "ui/CustomizeUISprite.h"
#include "ui/CustomizeUISpriteAnimation.h"

using engine::GameObject;
using gui::BasicSprite;
using gui::Vector4;

namespace {

// An atlas with a 40 x 60 figure, a padded 20 x 10 sprite, a bordered frame, and five run and
// three swing frames listed out of order with an idle frame among them.
class CustomizeSpriteTest : public enginetest::EngineTest {
protected:
    CustomizeSpriteTest() {
        atlas = std::make_shared<gui::Atlas>("actors", "atlases/actors.png", 256, 256);
        atlas->AddSprite({"figure", 0, 0, 40, 60});
        gui::SpriteData padded{"padded", 48, 0, 20, 10};
        padded.paddingLeft = 2, padded.paddingBottom = 1, padded.paddingRight = 2, padded.paddingTop = 1;
        atlas->AddSprite(padded);
        gui::SpriteData frame{"frame", 80, 0, 32, 32};
        frame.borderLeft = frame.borderRight = frame.borderTop = frame.borderBottom = 8;
        atlas->AddSprite(frame);
        for (const char* n : {"run_03", "run_01", "idle_00", "run_00", "run_04", "run_02", "swing_02",
                              "swing_00", "swing_01"})
            atlas->AddSprite({n, 0, 64, 16, 16});
        gui::Atlas::Register(atlas);
    }
    ~CustomizeSpriteTest() override { gui::Atlas::ClearCache(); }

    CustomizeUISprite* MakeSprite(const std::string& name, int w, int h) {
        auto* s = GameObject::Create("Sprite")->AddComponent<CustomizeUISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName(name);
        s->SetDimensions(w, h);
        return s;
    }
    CustomizeUISpriteAnimation* MakeAnim(const std::string& prefix, int fps, bool loop = true) {
        auto* s = MakeSprite("idle_00", 16, 16);
        auto* a = s->gameObject()->AddComponent<CustomizeUISpriteAnimation>();
        a->SetNamePrefix(prefix);
        a->SetFramesPerSecond(fps);
        a->SetLoop(loop);
        engine.Step(1, 0);  // Start builds the frame list
        return a;
    }
    static std::string Shown(CustomizeUISpriteAnimation* a) {
        return a->GetComponent<CustomizeUISprite>()->SpriteName();
    }

    std::shared_ptr<gui::Atlas> atlas;
};

TEST_F(CustomizeSpriteTest, TheSpotAnchorsTheImageAndOneQuadIsDrawnWhateverTheType) {
    struct Case {
        const char* sprite;
        int w, h;
        float spotX, spotY;
        BasicSprite::Type type;
        BasicSprite::Flip flip;
        Vector4 rect;
    };
    using T = BasicSprite::Type;
    using F = BasicSprite::Flip;
    const Case cases[] = {
        // no spot: placed by its centre pivot
        {"figure", 40, 60, 0, 0, T::Simple, F::Nothing, {-20, -30, 20, 30}},
        // the image point 12 right of and 30 below its centre sits on the origin
        {"figure", 40, 60, 12, -30, T::Simple, F::Nothing, {-32, 0, 8, 60}},
        {"figure", 40, 60, 12, -30, T::Simple, F::Horizontally, {-8, 0, 32, 60}},
        {"figure", 40, 60, 12, -30, T::Simple, F::Both, {-8, -60, 32, 0}},
        // simple scales the padding with the widget (24 x 12 padded image in 48 x 24)
        {"padded", 48, 24, 0, 0, T::Simple, F::Nothing, {-20, -10, 20, 10}},
        // any other type trims the padding unscaled
        {"padded", 48, 24, 0, 0, T::Sliced, F::Nothing, {-22, -11, 22, 11}},
    };
    for (const Case& c : cases) {
        auto* s = MakeSprite(c.sprite, c.w, c.h);
        s->mSpotX = c.spotX, s->mSpotY = c.spotY;
        s->SetType(c.type);
        s->SetFlip(c.flip);
        Vector4 r = s->DrawingDimensions();
        EXPECT_FLOAT_EQ(r.x, c.rect.x) << c.sprite << " " << c.spotX;
        EXPECT_FLOAT_EQ(r.y, c.rect.y) << c.sprite << " " << c.spotX;
        EXPECT_FLOAT_EQ(r.z, c.rect.z) << c.sprite << " " << c.spotX;
        EXPECT_FLOAT_EQ(r.w, c.rect.w) << c.sprite << " " << c.spotX;
    }

    for (T type : {T::Simple, T::Sliced, T::Tiled, T::Filled}) {
        auto* s = MakeSprite("frame", 100, 50);
        s->SetType(type);
        std::vector<engine::Vector3> verts;
        std::vector<engine::Vector2> uvs;
        std::vector<engine::Color> cols;
        s->OnFill(verts, uvs, cols);
        EXPECT_EQ(verts.size(), 4u) << static_cast<int>(type);
        EXPECT_EQ(uvs.size(), 4u);
        EXPECT_EQ(cols.size(), 4u);
    }

    // Without a name it takes the atlas's first sprite.
    auto* unnamed = GameObject::Create("Unnamed")->AddComponent<CustomizeUISprite>();
    unnamed->SetAtlas(atlas);
    EXPECT_EQ(unnamed->SpriteName(), "figure");
    ASSERT_TRUE(unnamed->GetAtlasSprite());
    EXPECT_EQ(unnamed->GetAtlasSprite()->width, 40);

    // a name the atlas lacks draws nothing
    auto* missing = MakeSprite("no_such_sprite", 10, 10);
    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> cols;
    missing->OnFill(verts, uvs, cols);
    EXPECT_TRUE(verts.empty());
}

TEST_F(CustomizeSpriteTest, FramesAreThePrefixedNamesSortedAndStepOnScaledRealTime) {
    auto* a = MakeAnim("run_", 2);
    EXPECT_EQ(a->SpriteNames(), (std::vector<std::string>{"run_00", "run_01", "run_02", "run_03", "run_04"}));
    EXPECT_EQ(MakeAnim("", 2)->frames(), 12);  // an empty prefix takes every sprite

    struct Case {
        int fps;
        float timeScale;
        int steps;  // of 0.125 s
        int frame;
    };
    const Case cases[] = {
        {2, 1, 9, 2},                   // a frame every 0.5 s
        {2, 0.5f, 9, 1},                // half speed: a frame every second
        {4, 1, 9, 4},    {0, 1, 9, 0},  // no rate, no steps
        {2, 0, 9, 0},                   // time stands still
    };
    for (const Case& c : cases) {
        auto* anim = MakeAnim("run_", c.fps);
        engine::Time::SetTimeScale(c.timeScale);
        engine.Step(c.steps, 0.125);
        EXPECT_EQ(anim->frameIndex, c.frame) << c.fps << " fps at " << c.timeScale;
        EXPECT_EQ(Shown(anim), c.frame ? anim->SpriteNames()[c.frame] : "idle_00");
        engine::Time::SetTimeScale(1);
    }

    // One frame is never a step.
    auto* single = MakeAnim("idle_", 30);
    engine.Step(4, 0.125);
    EXPECT_EQ(single->frameIndex, 0);
}

TEST_F(CustomizeSpriteTest, PausedTimeIsSpentAtOnceAndANonLoopingAnimationStopsOnItsLastFrame) {
    // Real time gathers while the time scale is 0 and is spent in one update when it returns.
    auto* a = MakeAnim("run_", 4);
    engine::Time::SetTimeScale(0);
    engine.Step(8, 0.125);
    EXPECT_EQ(a->frameIndex, 0);
    engine::Time::SetTimeScale(1);
    engine.Step(1, 0.125);
    EXPECT_EQ(a->frameIndex, 4);

    // Three frames, not looping: the steps after the last frame move the index on past 0 while
    // the last frame stays shown; Play goes on from there.
    auto* once = MakeAnim("swing_", 4, false);
    once->ResetToBeginning();
    EXPECT_EQ(Shown(once), "swing_00");  // the first frame is shown at once
    engine::Time::SetTimeScale(0);
    engine.Step(8, 0.125);
    engine::Time::SetTimeScale(1);
    engine.Step(1, 0.125);  // 1.125 s at 0.25 s a frame: 1, 2, past the end to 0, then 1
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->frameIndex, 1);
    EXPECT_EQ(Shown(once), "swing_02");
    once->Play();
    engine.Step(3, 0.125);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->frameIndex, 2);

    // Disabled, it keeps its frame; enabled again it goes on.
    auto* b = MakeAnim("run_", 4);
    engine.Step(3, 0.125);
    int kept = b->frameIndex;
    b->SetEnabled(false);
    engine.Step(8, 0.125);
    EXPECT_EQ(b->frameIndex, kept);
    b->SetEnabled(true);
    engine.Step(3, 0.125);
    EXPECT_GT(b->frameIndex, kept);

    // The same prefix again does not rebuild the list; another one does.
    atlas->AddSprite({"run_05", 0, 64, 16, 16});
    b->SetNamePrefix("run_");
    EXPECT_EQ(b->frames(), 5);
    b->SetNamePrefix("run_0");
    EXPECT_EQ(b->frames(), 6);
}

}  // namespace
