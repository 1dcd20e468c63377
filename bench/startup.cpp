// Start-up work, INIT to the lobby's first frame, headless: the client's own start (text metric,
// settings, preferences, scenes) and every frame until the lobby has run its first one. The
// frames step a manual clock by 1/60 s, so the specified waits (the splash's 0.5 s, the title's
// 1.5 s) cost only their frames, never their time; the services are in-process fakes (realtime
// database in memory, games service, matchmaking), so no wait on a network is counted either.
// The player is a returning one (terms accepted, tutorial done, saved data on disk from a first
// start that is not timed); each start runs in a fresh child process, cold as a player's would
// be (only the file cache is warm), and reports its CPU time (all threads) and its peak resident
// memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchSupport.h"
#include "core/FirebaseMng.h"
#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/gui/FontMetrics.h"
#include "engine/gui/TtfFontMetrics.h"
#include "field/FieldMatchLink.h"
#include "game/ClientStart.h"
#include "match/online/GameLiftManager.h"
#include "platform/Database.h"
#include "platform/GamesService.h"
#include "platform/Matchmaking.h"

namespace {

struct StartFigures {
    double cpuSeconds = 0;        // the whole process, every thread
    double mainCpuSeconds = 0;    // the main thread alone
    double idleFrameSeconds = 0;  // one lobby frame afterwards (not part of the start)
    long peakKb = 0;
    int frames = 0;
    bool reached = false;
};

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A returning player's preferences: the terms accepted and the tutorial done, so the title goes
// on to the lobby.
void WritePreferences(const std::filesystem::path& folder) {
    std::ofstream(folder / "prefs.json") << R"({"int": {"agree_terms": 1, "tutorial_progressed_": 2}})";
}

StartFigures StartOnce(const std::filesystem::path& folder) {
    StartFigures f;
    engine::Log::SetEcho(false);
    WritePreferences(folder);
    const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);

    engine::Engine eng(std::make_unique<engine::ManualClock>());
    eng.App().dataPath = folder.string();
    eng.App().headless = true;
    auto font = std::make_shared<gui::TtfFontMetrics>();
    if (font->Ok()) gui::FontMetrics::SetDefault(font);
    LinkFieldToMatch();
    if (!StartClient(eng, {})) return f;
    // The services, in process: they answer as the local backend does, without its sockets.
    auto database = std::make_shared<platform::MemoryDatabaseTransport>();
    database->SetTree({{"ServerStatus", {{"AOS_DIST_VERSION", "1.4.1"}, {"AOS_QA_VERSION", "1.4.1"}}}});
    FirebaseMng::SetDatabaseFactory([database](const std::string&) { return platform::Database(database); });
    PlatformServices::SetGamesService(
        std::make_shared<platform::FakeGamesService>(platform::LocalUser{"g-bench", "Bench Player"}));
    GameLiftManager::SetServiceFactory([] { return std::make_shared<platform::FakeMatchmaking>(); });

    for (; f.frames < 20000 && LevelManager::ActiveScene() != LevelManager::SCENE::LOBBY; ++f.frames) {
        eng.Step(1, 1.0 / 60);
        // A worker's answer (the database, the sign-in) comes in its own time; the frames wait
        // for it asleep rather than spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    f.reached = LevelManager::ActiveScene() == LevelManager::SCENE::LOBBY;
    eng.Step(1, 1.0 / 60);  // the lobby's first frame: its components start
    ++f.frames;
    f.cpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    f.mainCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;

    const double idle0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    eng.Step(60, 1.0 / 60);
    f.idleFrameSeconds = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - idle0) / 60;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    f.peakKb = usage.ru_maxrss;
    StopClient(eng);
    // Leave at once: the figures are taken, and the exit of a child shares nothing worth running.
    return f;
}

// Runs one start in a child process and reads its figures back through a pipe.
bool StartInChild(const std::filesystem::path& folder, StartFigures& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        StartFigures f = StartOnce(folder);
        ssize_t n = write(fds[1], &f, sizeof f);
        _exit(n == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    close(fds[1]);
    bool ok = pid > 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return ok && out.reached;
}

}  // namespace

static void BM_Startup(benchmark::State& state) {
    double cpu = 0, main = 0, idle = 0, peak = 0, frames = 0;
    int runs = 0;
    const auto folder = bench::TempFolder("diamond-startup");
    StartFigures first;
    if (!StartInChild(folder, first)) {
        state.SkipWithError("the first start did not reach the lobby");
        return;
    }
    for (auto _ : state) {
        StartFigures f;
        if (!StartInChild(folder, f)) {
            state.SkipWithError("a start did not reach the lobby");
            return;
        }
        state.SetIterationTime(f.cpuSeconds);
        cpu += f.cpuSeconds, main += f.mainCpuSeconds, idle += f.idleFrameSeconds;
        peak = std::max(peak, static_cast<double>(f.peakKb));
        frames += f.frames;
        ++runs;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    state.counters["first_start_cpu_ms"] = first.cpuSeconds * 1e3;
    state.counters["cpu_ms"] = cpu / runs * 1e3;
    state.counters["main_cpu_ms"] = main / runs * 1e3;
    state.counters["frames"] = frames / runs;
    state.counters["lobby_frame_us"] = idle / runs * 1e6;
    state.counters["peak_rss_mb"] = peak / 1024;
}
// The iteration time is the start's CPU time, not its wall time.
BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
