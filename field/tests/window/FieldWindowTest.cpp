// The match field drawn in a real X window (its own Xvfb) in the middle of a play; the picture is
// kept in the build tree (window/field_play.png).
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
#include <set>
#include <string>
#include <vector>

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
#include "field/BTPlayManager.h"
#include "field/CoreResourceManager.h"
#include "field/FieldBuilder.h"
#include "field/FieldMatch.h"
#include "match/GamePlayManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarkerVar = "DIAMOND_FIELD_WINDOW_TEST_MARKER";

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
    fs::path marker = fs::temp_directory_path() / ("diamond-field-window-" + std::to_string(::getpid()));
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

class FieldWindow : public ::testing::Test {
protected:
    void TearDown() override {
        if (eng) eng->DestroyAll();
        window.reset();
        eng.reset();
        gui::Atlas::ClearCache();
        gui::FontMetrics::SetDefault(nullptr);
        engine::Prefs::UseMemory();
        FieldMatch::SetCurves(nullptr);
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

TEST_F(FieldWindow, APlayIsDrawnOnTheGround) {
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
    for (int y = 0; y < image->h; y += 4)
        for (int x = 0; x < image->w; x += 4) {
            const uint8_t* p = image->At(x, y);
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 200u);
}

}  // namespace
