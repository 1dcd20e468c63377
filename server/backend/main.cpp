// diamond-backend: the local HTTP backend (matchmaking, realtime database, games service).
//   diamond-backend [--port P] [--host H] [--data-dir DIR] [--seed FILE] [--reseed]
// Prints "listening on HOST:PORT" as its first line once it serves (--port 0 picks a free port).
// Tokens: DIAMOND_OPERATOR_TOKEN and DIAMOND_SERVICE_TOKEN, else the files "operator_token" and
// "service_token" in the data folder (made on first start, readable by the owner only).

#include "engine/Log.h"
#include "server/backend/BackendServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "diamond-backend: %s\nusage: diamond-backend [--port P] [--host H] [--data-dir DIR] "
                 "[--seed FILE] [--reseed]\n",
                 why);
    return 2;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/diamond/backend";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/diamond/backend";
    return "diamond-backend-data";
}

}  // namespace

int main(int argc, char** argv) {
    backend::BackendConfig config;
    config.dataDir = DefaultDataDir();
    config.seedPath = std::string(DIAMOND_SOURCE_DIR) + "/server/backend/seed.json";
    if (const char* t = std::getenv("DIAMOND_OPERATOR_TOKEN")) config.operatorToken = t;
    if (const char* t = std::getenv("DIAMOND_SERVICE_TOKEN")) config.serviceToken = t;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--port") {
            const char* v = value();
            if (!v) return Usage("--port needs a number");
            char* end = nullptr;
            long port = std::strtol(v, &end, 10);
            if (!*v || *end || port < 0 || port > 65535) return Usage("--port must be 0 to 65535");
            config.port = static_cast<int>(port);
        } else if (arg == "--host") {
            const char* v = value();
            if (!v) return Usage("--host needs an address");
            config.host = v;
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v) return Usage("--data-dir needs a folder");
            config.dataDir = v;
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v) return Usage("--seed needs a file");
            config.seedPath = v;
        } else if (arg == "--reseed") {
            config.reseed = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage("the local backend");
            return 0;
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }
    if (config.host != "127.0.0.1" && config.host != "localhost" && config.host != "::1")
        engine::Log::Warning("backend: serving on " + config.host + ", not only this machine");

    // Signals are taken by this thread only: block them before any other thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    backend::BackendServer server(config);
    int port = server.Start();
    if (port < 0) {
        std::fprintf(stderr, "diamond-backend: %s\n", server.LastError().c_str());
        return 1;
    }
    std::cout << "listening on " << config.host << ":" << port << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
