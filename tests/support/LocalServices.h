#pragma once

// The backend and a game server started in this process on ephemeral loopback ports, each in a
// folder of its own under `root`: what the client reaches over the network in the end-to-end
// tests and the journeys. Quick bots and a one-inning match keep a whole match short.

#include <filesystem>
#include <memory>
#include <string>

#include "server/backend/BackendServer.h"
#include "server/gameserver/BackendLink.h"
#include "server/gameserver/GameServer.h"

namespace testsupport {

struct LocalServicesOptions {
    bool writeReplays = false;
    unsigned randomSeed = 1;
    int innings = 1;
    // The database's first nodes (server status, versions, notices) as `diamond-backend` seeds
    // them; off for tests that bring their own.
    bool seed = true;
};

class LocalServices {
public:
    // Empty when both run; else why not.
    std::string Start(const std::filesystem::path& root, const LocalServicesOptions& options);
    void Stop();
    ~LocalServices() { Stop(); }

    std::string BaseUrl() const { return backend ? backend->BaseUrl() : std::string(); }

    std::unique_ptr<backend::BackendServer> backend;
    std::unique_ptr<gameserver::BackendLink> link;
    std::unique_ptr<gameserver::GameServer> server;
};

}  // namespace testsupport
