#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientOptions.h"
#include "core/ClientStart.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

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

    const bool manual = options.headless;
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

    if (!StartClient(eng, {options.configFile, options.lang, options.seed})) return 1;

    const double step = 1.0 / 60.0;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        eng.Step(1, step);
        if (eng.App().quitRequested) break;
        if (!manual) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(step));
    }
    engine::Log::Info("diamond: quit after " + std::to_string(engine::Time::FrameCount()) + " frames");
    StopClient(eng);
    return 0;
}
