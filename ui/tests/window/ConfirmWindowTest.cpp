// The confirmation drawn in a real X window, in Korean and in Japanese. Each test runs again in a
// fresh Xvfb server (xvfb-run), so the picture does not depend on the desktop; it is skipped only
// where no X server can start. The screenshots are kept in the build tree (window/confirm_<code>.png).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarkerVar = "DIAMOND_UI_WINDOW_TEST_MARKER";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    for (size_t start = 0; start <= p.size();) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        if (::access((fs::path(p.substr(start, end - start)) / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

enum class Where { Here, ChildPassed, ChildFailed, NoServer };

// Runs the current test again under xvfb-run unless this process is that run; the child writes the
// marker once it has a window, so a missing marker means that no X server started.
Where RunUnderXvfb() {
    if (std::getenv(kMarkerVar)) return Where::Here;
    if (!OnPath("xvfb-run")) return std::getenv("DISPLAY") ? Where::Here : Where::NoServer;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    fs::path marker = fs::temp_directory_path() / ("diamond-ui-window-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove(marker, ec);
    std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    std::string start = std::to_string(100 + ::getpid() % 800);
    std::vector<std::string> args = {
        "xvfb-run", "-a", "-n", start, "-s", "-screen 0 1024x1400x24 -nolisten tcp", self, filter};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_RENDER_DRIVER=", 0) == 0 ||
            v.rfind("LSAN_OPTIONS=", 0) == 0)
            continue;
        env.push_back(v);
    }
    // The libraries under the window keep some memory until the process ends.
    env.push_back(std::string("LSAN_OPTIONS=suppressions=") + DIAMOND_SOURCE_DIR +
                  "/engine/backend/sdl/tests/lsan.supp");
    env.push_back(std::string(kMarkerVar) + "=" + marker.string());
    env.push_back("SDL_RENDER_DRIVER=software");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), envp.data()) != 0)
        return Where::NoServer;
    int status = 0;
    waitpid(pid, &status, 0);
    bool ran = fs::exists(marker, ec);
    fs::remove(marker, ec);
    if (!ran) return Where::NoServer;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Where::ChildPassed : Where::ChildFailed;
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // RGBA
    const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

std::optional<Image> LoadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Image img{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.px[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

// The screenshots' folder in the build tree.
fs::path ShotsFolder() {
    const char* bin = std::getenv("DIAMOND_BIN_DIR");
    fs::path folder =
        bin ? fs::path(bin).parent_path() / "window" : fs::temp_directory_path() / "diamond-window";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

class ConfirmWindow : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        window.reset();
        eng.reset();
        gui::Atlas::ClearCache();
        gui::FontMetrics::SetDefault(nullptr);
        engine::Prefs::UseMemory();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            eng->Step(1, 1.0 / 60.0);
            auto* r = gui::Renderer::Current();
            window->Present(r ? &r->LastDrawList() : nullptr);
        }
    }

    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::sdl::Window> window;
};

TEST_P(ConfirmWindow, ShowsTheMessageWithTheLanguagesGlyphs) {
    switch (RunUnderXvfb()) {
        case Where::Here:
            break;
        case Where::ChildPassed:
            return;
        case Where::ChildFailed:
            FAIL() << "the run under xvfb-run failed (its output is above)";
        case Where::NoServer:
            GTEST_SKIP() << "no X server could be started; the window is not tested";
    }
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
    if (const char* m = std::getenv(kMarkerVar)) std::ofstream(m) << "ran\n";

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
