// The confirmation drawn in a real X window, in Korean and in Japanese. Each test runs again in a
// fresh Xvfb server (xvfb-run), so the picture does not depend on the desktop; it is skipped only
// where no X server can start. The screenshots are kept in the build tree (window/confirm_<code>.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DataParser.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefManager.h"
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
#include "ui/DialogTemplates.h"
#include "ui/PopupCommonConfirm.h"
#include "ui/PopupManager.h"
#include "ui/TibLabelParser.h"

namespace {

namespace fs = std::filesystem;

using namespace windowtest;

class ConfirmWindow : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        window.reset();
        eng.reset();
        gui::Atlas::ClearCache();
        gui::FontMetrics::SetDefault(nullptr);
        engine::Prefs::UseMemory();
    }
    void Frames(int n) { windowtest::DrawFrames(*eng, *window, n); }

    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::sdl::Window> window;
};

TEST_P(ConfirmWindow, ShowsTheMessageWithTheLanguagesGlyphs) {
    RUN_IN_XVFB("software");
    const std::string code = GetParam();
    eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
    engine::Prefs::UseMemory();
    auto font = std::make_shared<gui::TtfFontMetrics>();
    ASSERT_TRUE(font->Ok()) << font->Error();
    gui::FontMetrics::SetDefault(font);
    engine::sdl::WindowOptions o;
    o.fixedCanvas = true;
    o.fitToDisplay = false;
    window = engine::sdl::Window::Open(o);
    ASSERT_NE(window, nullptr) << "no window on this X server";
    MarkRan();

    PlayerPrefManager::SetStringForKey(PlayerPrefManager::LANG, code);
    engine::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    auto* table = engine::GameObject::Create("DataParser")->AddComponent<DataParser>();
    RegisterDialogTemplates();
    auto* uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<gui::Root>();
    PopupManager::Create(uiRoot);
    Frames(1);
    ASSERT_TRUE(table->IsLoaded());
    auto* confirm = PopupCommonConfirm::Create("PopupCommonConfirm_gameClose_001", [] {});
    ASSERT_NE(confirm, nullptr);
    const std::string message = confirm->_lpContent->GetLabel()->Text();
    EXPECT_EQ(message, table->GetStringById("PopupCommonConfirm_gameClose_001"));
    Frames(3);

    fs::path shot = ShotsFolder() / ("confirm_" + code + ".png");
    ASSERT_TRUE(window->SaveScreenshot(shot.string()));
    auto image = LoadPng(shot.string());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->w, 720);
    ASSERT_EQ(image->h, 1280);

    // The message lies on the dialog's blue frame, centred 50 above the screen's centre in a box of
    // 520 x 220: its text is light on dark blue.
    auto light = [](const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; };
    int text = 0, rows = 0;
    for (int y = 480; y < 700; ++y) {
        int inRow = 0;
        for (int x = 100; x < 620; ++x) inRow += light(image->At(x, y));
        text += inRow;
        rows += inRow > 0;
    }
    EXPECT_GT(text, 400) << "no text drawn in " << shot;
    // Glyphs, not boxes: strokes of different lengths on many rows, unlike the two bars of a box.
    EXPECT_GT(rows, 15) << shot;
    const uint8_t* frame = image->At(360, 840);  // the frame above the message
    EXPECT_LT(frame[0], 90) << "the dialog's frame is not drawn in " << shot;
    EXPECT_GT(frame[2], 100) << shot;
    std::printf("%s: %d text pixels on %d rows -> %s\n", code.c_str(), text, rows, shot.c_str());
}

INSTANTIATE_TEST_SUITE_P(KoreanAndJapanese, ConfirmWindow, testing::Values("KO", "JA"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
