/*
 * Prepares each test with a running server and a finished sign-in. SetUp starts the server first,
 * because its address goes into the settings, then configures the services, starts the game cold
 * and steps until the sign-in is through. Tests derived from the fixture can use the services at
 * once.
 */
#pragma once

// A signed-in client whose services all point at a local backend started in this process.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/GameContext.h"
#include "core/PlatformServices.h"
#include "core/tests/SessionFixture.h"
#include "server/backend/BackendServer.h"
#include "ui/PopupManager.h"

namespace leaguetest {

class BackendSessionTest : public sessiontest::SessionTest {
public:
    void SetUp() override {
        backend::BackendConfig config;
        // The server's data lies inside the test's own folder.
        config.dataDir = (folder / "backend").string();
        std::filesystem::create_directories(config.dataDir);
        config.tickInterval = std::chrono::milliseconds(0);
        services = std::make_unique<backend::BackendServer>(config);
        ASSERT_GT(services->Start(0), 0) << services->LastError();
        platform::Settings settings;
        for (const char* key : {"backend_url", "database_url", "games_service_url"})
            settings.Set(key, services->BaseUrl());
        // Drops services left from an earlier setup before the new addresses are applied.
        PlatformServices::Reset();
        PlatformServices::Configure(settings, folder.string());
        ColdStart();
        PopupManager::Create();
        GameContext::Instance()->SignIn();
        ASSERT_TRUE(StepsUntil([] { return GameContext::Instance()->Logined(); }));
    }
    void TearDown() override {
        // The client's services go first, while the server they call is still running.
        PlatformServices::Reset();
        services->Stop();
    }

    std::unique_ptr<backend::BackendServer> services;
};

}  // namespace leaguetest
