// The match field drawn in a real X window (its own Xvfb) in the middle of a play; the picture is
// kept in the build tree (window/field_play.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/backend/sdl/Window.h"
#include "engine/backend/sdl/tests/WindowFixture.h"
#include "engine/gui/Atlas.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/Label.h"
#include "engine/gui/Renderer.h"
#include "engine/gui/Root.h"
#include "engine/gui/TtfFontMetrics.h"
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldBuilder.h"
#include "field/FieldMatch.h"
#include "match/live/GamePlayManager.h"

namespace {

namespace fs = std::filesystem;

using namespace windowtest;

// Owns the engine and the window of one test. Both stay null until the test body creates them, so
// a test that stops early leaves less to take down.
class FieldWindow : public ::testing::Test {
protected:
    // Goes in reverse order of creation: the objects first, while the window still exists, then
    // the window, then the engine. The atlas cache, the default font, the preferences and the
    // curves are set through static calls and are put back so that they do not outlive the test.
    void TearDown() override {
        if (eng) eng->DestroyAll();
        window.reset();
        eng.reset();
        gui::Atlas::ClearCache();
        gui::FontMetrics::SetDefault(nullptr);
        engine::Prefs::UseMemory();
        FieldMatch::SetCurves(nullptr);
    }
    void Frames(int n) { windowtest::DrawFrames(*eng, *window, n); }

    std::unique_ptr<engine::Engine> eng;
    // Declared after the engine, so it would also be destroyed before it.
    std::unique_ptr<engine::sdl::Window> window;
};

TEST_F(FieldWindow, APlayIsDrawnOnTheGround) {
    RUN_IN_XVFB("software");
    // With a manual clock the play does not depend on how fast the machine draws.
    eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    engine::Prefs::UseMemory();
    auto font = std::make_shared<gui::TtfFontMetrics>();
    ASSERT_TRUE(font->Ok()) << font->Error();
    // Set before the interface is built, so that the labels created later find a font to measure
    // with.
    gui::FontMetrics::SetDefault(font);
    engine::sdl::WindowOptions o;
    o.fixedCanvas = true;
    o.fitToDisplay = false;
    window = engine::sdl::Window::Open(o);
    ASSERT_NE(window, nullptr) << "no window on this X server";
    // Reached only once a window is open; a failed assertion above leaves the test unmarked.
    MarkRan();

    auto* uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<gui::Root>();
    auto* match = engine::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    FieldObjects field = BuildField(uiRoot);
    Frames(2);
    match::net::SCPlayResult r;
    r.PitchingResult = match::net::PitchingResultType::DOUBLE_HIT;
    using B = match::net::BaseType;
    r.Runners = {match::net::RunnerInfo{1, B::B1, B::B3, false},
                 match::net::RunnerInfo{2, B::NONE, B::B2, false}};
    match->OnPlayResult(r);
    // The first runner gets its record before the positions are reset, so that the reset can
    // already take its starting base into account.
    field.core->ListRunner()[0]->SetInfo(r.Runners[0]);
    field.core->ResetPlayerPosition();
    field.director->PlayBT(BTPlayManager::BT_TYPE::BT_DOUBLE_HIT);
    Frames(75);  // the ball is in the air, the runners on their way

    fs::path shot = ShotsFolder() / "field_play.png";
    ASSERT_TRUE(window->SaveScreenshot(shot.string()));
    auto image = LoadPng(shot.string());
    ASSERT_TRUE(image);
    // The ground, the bags and the players: many colours, not a blank or placeholder screen.
    std::set<uint32_t> colours;
    // Looks at every fourth pixel in both directions, one in sixteen, which is plenty for counting
    // colours.
    for (int y = 0; y < image->h; y += 4)
        for (int x = 0; x < image->w; x += 4) {
            const uint8_t* p = image->At(x, y);
            // Packs red, green and blue into one number, so 1, 2, 3 becomes 0x010203 and equal
            // colours fall together in the set.
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 200u);
}

}  // namespace
