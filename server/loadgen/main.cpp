// diamond-loadgen: plays matches through the backend's matchmaking and the game server and checks
// every message a client relies on.
//   diamond-loadgen [--matches N] [--backend URL] [--bot] [--duration S] [--threads T] [--rematches R]
//                   [--seed S] [--timeout S]
//                   [--think-ms MS]
// Prints matches completed, messages per second, p50 and p99 turn latency and errors; exits 1 on
// any error.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "server/loadgen/LoadRunner.h"

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "diamond-loadgen: %s\nusage: diamond-loadgen [--matches N] [--backend URL] [--bot] "
                 "[--duration S] [--threads T] [--rematches R] [--seed S] [--timeout S] [--think-ms MS]\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    loadgen::LoadOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto number = [&](double min, double max, double& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtod(argv[++i], &end);
            return *end == 0 && out >= min && out <= max;
        };
        double v = 0;
        if (arg == "--matches") {
            if (!number(1, 100000, v)) return Usage("--matches must be 1 to 100000");
            options.Matches = static_cast<int>(v);
        } else if (arg == "--backend") {
            if (i + 1 >= argc) return Usage("--backend needs a URL");
            options.Backend = argv[++i];
        } else if (arg == "--bot") {
            options.Bot = true;
        } else if (arg == "--duration") {
            if (!number(0, 86400, v)) return Usage("--duration must be 0 to 86400 seconds");
            options.DurationSec = v;
        } else if (arg == "--timeout") {
            if (!number(1, 86400, v)) return Usage("--timeout must be 1 to 86400 seconds");
            options.TimeoutSec = v;
        } else if (arg == "--threads") {
            if (!number(1, 256, v)) return Usage("--threads must be 1 to 256");
            options.Threads = static_cast<int>(v);
        } else if (arg == "--rematches") {
            if (!number(0, 2, v)) return Usage("--rematches must be 0 to 2");
            options.Rematches = static_cast<int>(v);
        } else if (arg == "--think-ms") {
            if (!number(0, 60000, v)) return Usage("--think-ms must be 0 to 60000");
            options.ThinkMs = static_cast<int>(v);
        } else if (arg == "--seed") {
            if (!number(0, 4294967295.0, v)) return Usage("--seed must be a 32-bit number");
            options.Seed = static_cast<std::uint32_t>(v);
        } else if (arg == "--help" || arg == "-h") {
            Usage("the load generator");
            return 0;
        } else {
            return Usage("unknown argument " + arg);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    // Every player is a connection: take the most descriptors this process may have.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    loadgen::LoadReport report = loadgen::RunLoad(options);
    std::fputs(report.Summary().c_str(), stdout);
    return report.Errors == 0 ? 0 : 1;
}
