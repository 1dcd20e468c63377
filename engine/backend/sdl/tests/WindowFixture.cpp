/*
 * Runs the current test again as a child process under xvfb-run and turns the outcome into a Where
 * value, on which RUN_IN_XVFB continues, returns, fails or skips. Parent and child are linked by
 * one environment variable: its presence tells a process that it is the child, and its value is
 * the path of the file MarkRan writes. The other functions serve the drawing side: stepping
 * frames, reading PNG files into plain pixels and choosing a folder for screenshots.
 */
#include "engine/backend/sdl/tests/WindowFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/Engine.h"
#include "engine/backend/sdl/Window.h"
#include "engine/gui/Renderer.h"

extern char** environ;

namespace windowtest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarkerVar = "DIAMOND_WINDOW_TEST_MARKER";

// Relies on Linux's /proc. A failed read gives an empty string instead of an exception.
std::string SelfPath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    // The <= lets an empty last entry be tried too, as in "/bin:". An empty entry leaves just the
    // program name, which is looked up in the current directory.
    for (size_t start = 0; start <= p.size();) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        fs::path candidate = fs::path(p.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

Where RunUnderXvfb(const std::string& renderer) {
    // Without this check the child would start a child of its own, and so on without end.
    if (std::getenv(kMarkerVar)) return Where::Here;
    if (!OnPath("xvfb-run")) return std::getenv("DISPLAY") ? Where::Here : Where::NoServer;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string testName = info->name();
    // A name such as "Draws/0" would otherwise point the marker into a subfolder; it becomes
    // "Draws_0".
    for (char& c : testName)
        if (c == '/') c = '_';  // parameterised tests
    fs::path marker =
        fs::temp_directory_path() / ("diamond-window-" + std::to_string(::getpid()) + "-" + testName);
    std::error_code ec;
    // A marker left by an earlier process with the same id would wrongly prove that this child
    // ran.
    fs::remove(marker, ec);
    std::string self = SelfPath();
    // Concurrent "xvfb-run -a" can race for one display number; start each search elsewhere.
    std::string start = std::to_string(100 + ::getpid() % 800);
    std::vector<std::string> args = {
        "xvfb-run", "-a", "-n", start, "-s", "-screen 0 1024x1400x24 -nolisten tcp", self, filter};
    // The pointers refer to the strings in args, so args must not change until the spawn; the same
    // holds for env and envp below.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // The child must use the display xvfb-run gives it and the renderer asked for here, not
        // inherited ones. LSAN_OPTIONS is put back below with the suppressions added.
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_RENDER_DRIVER=", 0) == 0 ||
            v.rfind("LSAN_OPTIONS=", 0) == 0)
            continue;
        env.push_back(v);
    }
    // The libraries under the window keep some memory until the process ends.
    std::string lsan = std::string("LSAN_OPTIONS=suppressions=") + DIAMOND_SOURCE_DIR +
                       "/engine/backend/sdl/tests/lsan.supp";
    if (const char* old = std::getenv("LSAN_OPTIONS"); old && *old) lsan += std::string(":") + old;
    env.push_back(lsan);
    env.push_back(std::string(kMarkerVar) + "=" + marker.string());
    if (!renderer.empty()) env.push_back("SDL_RENDER_DRIVER=" + renderer);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), envp.data()) != 0)
        return Where::NoServer;
    int status = 0;
    waitpid(pid, &status, 0);
    // The marker is checked before the exit status, since a non-zero status alone cannot tell a
    // failed test from a server that never started.
    bool ran = fs::exists(marker, ec);
    fs::remove(marker, ec);
    if (!ran) return Where::NoServer;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Where::ChildPassed : Where::ChildFailed;
}

void MarkRan() {
    if (const char* m = std::getenv(kMarkerVar)) std::ofstream(m) << "ran\n";
}

// Converting to RGBA32 fixes the byte order as R, G, B, A whatever the file held. A failed load or
// conversion gives nullopt.
std::optional<Image> LoadPng(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Image img{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    // Rows are copied one by one because a surface's pitch may exceed w * 4, while Image::At
    // expects rows without padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.px[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return img;
}

// With DIAMOND_BIN_DIR set to "/build/bin" the result is "/build/window". The path is returned
// even if the folder could not be created.
fs::path ShotsFolder() {
    const char* bin = std::getenv("DIAMOND_BIN_DIR");
    fs::path folder =
        bin ? fs::path(bin).parent_path() / "window" : fs::temp_directory_path() / "diamond-window";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

void DrawFrames(engine::Engine& eng, engine::sdl::Window& window, int n) {
    for (int i = 0; i < n; ++i) {
        // Events are polled before the step so that input already queued counts in this same
        // frame.
        window.PollEvents();
        eng.Step(1, 1.0 / 60.0);
        auto* r = gui::Renderer::Current();
        window.Present(r ? &r->LastDrawList() : nullptr);
    }
}

}  // namespace windowtest
