#include "tests/support/LocalServices.h"

#include <chrono>

#include "server/gameserver/CardTable.h"
#include "server/gameserver/EffectTable.h"

namespace testsupport {

std::string LocalServices::Start(const std::filesystem::path& root, const LocalServicesOptions& options) {
    using namespace std::chrono_literals;
    auto folder = [&](const char* name) {
        auto f = root / name;
        std::filesystem::create_directories(f);
        return f.string();
    };
    backend::BackendConfig config;
    config.dataDir = folder("backend");
    if (options.seed) config.seedPath = std::string(DIAMOND_SOURCE_DIR) + "/server/backend/seed.json";
    config.tickInterval = 20ms;
    config.pairing.botDelayMin = 50ms;
    config.pairing.botDelayMax = 100ms;
    backend = std::make_unique<backend::BackendServer>(config);
    if (backend->Start(0) <= 0) return "backend: " + backend->LastError();

    gameserver::ServerSettings settings;
    settings.Port = 0;
    settings.Shards = 1;
    settings.DataDir = folder("gameserver");
    settings.BackendUrl = backend->BaseUrl();
    settings.WriteReplays = options.writeReplays;
    settings.Seed = options.randomSeed;
    settings.Innings = options.innings;
    settings.BotPlayDelayMinMs = 1;
    settings.BotPlayDelayMaxMs = 5;
    settings.BotRematchDelayMinMs = 1;
    settings.BotRematchDelayMaxMs = 5;
    link = std::make_unique<gameserver::BackendLink>(backend->BaseUrl(), backend->ServiceToken());
    server = std::make_unique<gameserver::GameServer>(settings, gameserver::PackagedCardTable(),
                                                      gameserver::BuiltinEffectTable(), *link);
    std::string error;
    if (!server->Start(&error)) return "game server: " + error;
    if (!link->Start(*server, "127.0.0.1", server->Port(), &error)) return "game server link: " + error;
    return {};
}

void LocalServices::Stop() {
    if (link) link->Stop();
    if (server) server->Stop();
    if (backend) backend->Stop();
    link.reset();
    server.reset();
    backend.reset();
}

}  // namespace testsupport
