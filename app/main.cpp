#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/DriveRun.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/backend/null/Headless.h"
#include "engine/backend/sdl/Run.h"
#include "engine/drive/DriveScript.h"
#include "engine/gui/TtfFontMetrics.h"
#include "field/FieldMatchLink.h"
#include "game/ClientStart.h"

namespace {
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    ClientOptions options;
    if (auto error = ClientOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "diamond: %s\n%s", error->c_str(), ClientOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(ClientOptions::Usage(), stdout);
        return 0;
    }
    if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);

    std::optional<drive::DriveScript> script;
    if (!options.drive.empty()) {
        std::string error;
        script = drive::DriveScript::Load(options.drive, &error);
        if (!script) {
            std::fprintf(stderr, "diamond: --drive: %s\n", error.c_str());
            return 2;
        }
    }

    std::pair<int, int> notch{0, 0};
    if (!options.safeArea.empty()) {
        auto parsed = engine::sdl::ParseSafeArea(options.safeArea);
        if (!parsed) {
            std::fprintf(stderr, "diamond: --safe-area takes TOP,BOTTOM in pixels\n%s",
                         ClientOptions::Usage());
            return 2;
        }
        notch = *parsed;
    }
    // A window when there is a display to show it on (or a screenshot is asked for); a
    // screenshot steps a manual clock so that the same frames give the same picture.
    const bool window = !options.headless && (!options.screenshot.empty() || HasDisplay());
    if (!options.headless && !window) engine::Log::Info("diamond: no display; running without a window");
    const bool manual = options.headless || !options.screenshot.empty() || script;
    std::unique_ptr<engine::Clock> clock;
    if (manual)
        clock = std::make_unique<engine::ManualClock>();
    else
        clock = std::make_unique<engine::RealClock>();
    engine::Engine eng(std::move(clock));
    if (!options.dataDir.empty()) eng.App().dataPath = options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(eng.App().dataPath, ec);
    if (ec) {
        engine::Log::Error("cannot create the data folder " + eng.App().dataPath + ": " + ec.message());
        return 1;
    }
    eng.App().headless = options.headless;

    // One text metric for the window and headless runs, so that both lay text out alike.
    auto font = std::make_shared<gui::TtfFontMetrics>();
    if (font->Ok())
        gui::FontMetrics::SetDefault(font);
    else
        engine::Log::Warning("diamond: " + font->Error() + "; text is measured with a fixed metric");

    // The match screen draws its plays on the field; the field sits above the match, so the
    // client links the two before any scene is built.
    LinkFieldToMatch();
    if (!StartClient(eng, {options.configFile, options.lang, options.seed})) return 1;

    int rc = 0;
    if (script) {
        rc = RunDriveScript(eng, *script, {window && options.screenshot.empty(), notch.first, notch.second});
    } else if (window) {
        engine::sdl::RunOptions run;
        run.frames = options.frames;
        run.screenshot = options.screenshot;
        run.window.safeTop = notch.first;
        run.window.safeBottom = notch.second;
        run.window.fixedCanvas = !options.screenshot.empty();
        run.window.fitToDisplay = options.screenshot.empty();
        run.audio = options.screenshot.empty();
        rc = engine::sdl::Run(eng, run);
    } else {
        rc = engine::headless::Run(eng, options.frames);
    }
    engine::Log::Info("diamond: quit after " + std::to_string(engine::Time::FrameCount()) + " frames");
    StopClient(eng);
    return rc;
}
