// The backend's request handling as a connection's bytes reach it: the request line (method, path,
// query), the headers and the body through the HTTP parser and every route, with no socket. Each
// input runs against a fresh backend over a fresh data folder (in memory where /dev/shm exists)
// holding one signed-up player. In the input, "{token}" stands for that player's token and "{user}"
// for its id; the operator's token is "fuzz-operator-token", the game servers' "fuzz-service-token".
// A NUL byte ends one connection's bytes and starts the next; in between, matchmaking moves on (its
// clock stands still, so nothing times out).
// Checks:
// - nothing is logged as an error: no handler throws, no stored file is found damaged;
// - every file the backend keeps reads as JSON afterwards;
// - the database read again from its file is the database the backend held.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "fuzz/FuzzSupport.h"
#include "server/backend/BackendServer.h"
#include "server/backend/JsonTree.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;
std::string errors;

backend::BackendConfig Config() {
    backend::BackendConfig config;
    config.dataDir = folder.string();
    config.seedPath = std::string(DIAMOND_SOURCE_DIR) + "/server/backend/seed.json";
    config.operatorToken = "fuzz-operator-token";
    config.serviceToken = "fuzz-service-token";
    config.tickInterval = std::chrono::milliseconds(0);
    config.gameServers.maxPollWait = std::chrono::milliseconds(0);
    config.pairing.botDelayMin = config.pairing.botDelayMax = std::chrono::milliseconds(0);
    // One frozen moment, so that no time-out depends on how fast a run goes.
    config.now = [] { return backend::SteadyClock::time_point(std::chrono::hours(1)); };
    return config;
}

void Replace(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void CheckFilesRead() {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        auto text = engine::ReadWholeFile(entry.path());
        fuzz::Check(text && !nlohmann::json::parse(*text, nullptr, false).is_discarded(),
                    "a file the backend keeps does not read", entry.path().string());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    const fs::path memory = "/dev/shm";
    std::error_code ec;
    folder = (fs::is_directory(memory, ec) ? memory : fs::temp_directory_path()) /
             ("diamond-fuzz-backend-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    engine::Log::AddListener([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors += line + "\n";
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::string requests(fuzz::Text(data, size));
    errors.clear();
    nlohmann::json before;
    {
        backend::BackendServer server(Config());
        if (!server.Open()) fuzz::Fail("the backend cannot open its folder", server.LastError());
        auto player = server.GetAccounts().Create("Fuzz");
        if (!player) fuzz::Fail("no player could sign up");
        Replace(requests, "{token}", player->token);
        Replace(requests, "{user}", player->account.userId);
        for (std::size_t start = 0; start <= requests.size();) {
            std::size_t end = requests.find('\0', start);
            if (end == std::string::npos) end = requests.size();
            server.Serve(std::string_view(requests).substr(start, end - start));
            server.Tickets().Tick();
            server.GameServers().Expire();
            start = end + 1;
        }
        before = server.Database().Get({});
    }
    CheckFilesRead();
    backend::JsonTree again((folder / "database.json").string());
    std::string warning;
    fuzz::Check(again.Load(&warning) && warning.empty(), "the database cannot be opened again", warning);
    fuzz::Check(again.Get({}) == before, "the database read back differently",
                before.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    fuzz::Check(errors.empty(), "the backend logged an error", errors);
    return 0;
}
