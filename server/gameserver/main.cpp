// diamond-gameserver: the game server.
//   diamond-gameserver --port P --backend URL --data-dir DIR [--host H] [--shards N] [--seed S]
//                      [--settings FILE] [--service-token-file FILE]
// Prints "listening on HOST:PORT" once it serves. Without --backend it takes no sessions from a
// matchmaker (only useful to tests that create sessions in-process).

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "server/gameserver/BackendLink.h"
#include "server/gameserver/GameServer.h"

namespace {

// Returns 2 for main to pass on as the exit code, apart from the 1 of a failed start.
int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "diamond-gameserver: %s\nusage: diamond-gameserver --port P --backend URL --data-dir DIR "
                 "[--host H] [--shards N] [--seed S] [--settings FILE] [--service-token-file FILE]\n",
                 why.c_str());
    return 2;
}

// The whole text must be a number: "12x" stops at "x" and is refused. A null or empty text is
// refused too, so a missing option value needs no check of its own. out may be written even when
// the result is false.
bool ParseInt(const char* text, long min, long max, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return !*end && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    gameserver::ServerSettings settings;
    settings.Port = 7760;
    std::string tokenFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Call it once per option; it gives null at the end of the command line.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long n = 0;
        if (arg == "--port") {
            if (!ParseInt(value(), 0, 65535, n)) return Usage("--port must be 0 to 65535");
            settings.Port = static_cast<int>(n);
        } else if (arg == "--backend") {
            const char* v = value();
            if (!v) return Usage("--backend needs a URL");
            settings.BackendUrl = v;
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v) return Usage("--data-dir needs a folder");
            settings.DataDir = v;
        } else if (arg == "--host") {
            const char* v = value();
            if (!v) return Usage("--host needs an address");
            settings.Host = v;
        } else if (arg == "--shards") {
            if (!ParseInt(value(), 0, 1024, n)) return Usage("--shards must be 0 to 1024");
            settings.Shards = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!ParseInt(value(), 0, 4294967295L, n)) return Usage("--seed must be a 32-bit number");
            settings.Seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--settings") {
            const char* v = value();
            std::ifstream in(v ? v : "");
            if (!in) return Usage("cannot read the settings file");
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            // Keys it names replace the defaults; the command line still wins for what it gives.
            gameserver::ServerSettings read = settings;
            if (!engine::json::Read(text.str(), read, &error)) return Usage("settings file: " + error);
            settings = read;
        } else if (arg == "--service-token-file") {
            const char* v = value();
            if (!v) return Usage("--service-token-file needs a file");
            tokenFile = v;
        } else if (arg == "--help" || arg == "-h") {
            // The 2 that Usage returns is dropped here: help that was asked for is a success.
            Usage("the game server");
            return 0;
        } else {
            return Usage("unknown argument " + arg);
        }
    }
    if (settings.Host != "127.0.0.1" && settings.Host != "localhost" && settings.Host != "::1") {
        engine::Log::Warning("gameserver: serving on " + settings.Host + ", not only this machine");
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);

    // Blocked before the server starts, because new threads inherit the mask. Otherwise a SIGTERM
    // could end the process on any thread before the orderly stop below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A write to a connection the other side has closed then fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Every player is a connection: take the most descriptors this process may have.
    rlimit files{};
    // A process may raise its soft limit to the hard one without extra rights. If this fails, the
    // server runs on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // Declared before the server, which uses it by reference, so it is destroyed after it.
    std::unique_ptr<gameserver::SessionAuthority> authority;
    // A second, non-owning pointer to the same object, for the Start and Stop that
    // SessionAuthority does not have. It stays null without a backend.
    gameserver::BackendLink* link = nullptr;
    if (!settings.BackendUrl.empty()) {
        auto backend = std::make_unique<gameserver::BackendLink>(
            settings.BackendUrl, gameserver::FindServiceToken(tokenFile, settings.DataDir));
        link = backend.get();
        authority = std::move(backend);
    } else {
        authority = std::make_unique<gameserver::LocalSessionAuthority>();
    }

    gameserver::GameServer server(settings, gameserver::PackagedCardTable(), gameserver::BuiltinEffectTable(),
                                  *authority);
    std::string error;
    // The server starts before the link, because with --port 0 the real port is known only
    // afterwards and the link is given that port.
    if (!server.Start(&error)) {
        std::fprintf(stderr, "diamond-gameserver: %s\n", error.c_str());
        return 1;
    }
    if (link && !link->Start(server, settings.Host, server.Port(), &error)) {
        std::fprintf(stderr, "diamond-gameserver: %s\n", error.c_str());
        // The server is already running at this point, so it is stopped before the exit.
        server.Stop();
        return 1;
    }
    // Printed only when both are up, so a script can wait for this line. std::endl flushes it,
    // which matters when the output is a pipe.
    std::cout << "listening on " << settings.Host << ":" << server.Port() << std::endl;

    int received = 0;
    // The main thread sleeps here until one of the blocked signals arrives; which one makes no
    // difference.
    sigwait(&signals, &received);
    // Stopped in the reverse order of the start, since the link was given the server to work with.
    if (link) link->Stop();
    server.Stop();
    return 0;
}
