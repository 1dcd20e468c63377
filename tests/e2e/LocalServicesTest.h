#pragma once

// The client, headless on the manual clock, in the lobby against a backend and a game server
// started in this process on ephemeral loopback ports, each in a folder of its own.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "data/LocalDataIOManager.h"
#include "engine/Prefs.h"
#include "engine/tests/EngineFixture.h"
#include "game/Scenes.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/PopupGameOver.h"
#include "tests/support/LocalServices.h"
#include "ui/PopupManager.h"

namespace e2e {

class LocalServicesTest : public enginetest::EngineTest {
protected:
    // Starts both services (a one-inning match with a quick bot) and brings the client to the lobby.
    void StartInLobby(bool writeReplays, unsigned seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;

        testsupport::LocalServicesOptions options;
        options.writeReplays = writeReplays;
        options.randomSeed = seed;
        options.seed = false;
        const std::string error = services.Start(root, options);
        ASSERT_EQ(error, "");

        // The client: its settings name the local backend for every service.
        const auto clientDir = MakeFolder("client");
        engine.App().dataPath = clientDir.string();
        engine::Prefs::UseMemory();
        LocalDataIOManager::SetFolder((clientDir / "LocalData").string());
        platform::Settings clientSettings;
        for (const char* key : {"backend_url", "database_url", "games_service_url", "matchmaking_endpoint"})
            clientSettings.Set(key, services.BaseUrl());
        PlatformServices::Reset();
        PlatformServices::Configure(clientSettings, clientDir.string());
        GameLiftManager::SetServiceFactory(nullptr);
        RegisterScenes(engine.Scenes());

        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        engine.Step(2, 0.125);
        ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
    }

    void TearDown() override {
        engine.DestroyAll();
        services.Stop();
        PlatformServices::Reset();
        LocalDataIOManager::SetFolder("");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    bool GoTo(LevelManager::SCENE scene) {
        LevelManager::LoadLevel(scene);
        for (int i = 0; i < 40; ++i) {
            engine.Step(1, 0.125);
            if (LevelManager::ActiveScene() == scene) return true;
        }
        return false;
    }

    static PopupGameOver* GameOver() {
        auto* popups = PopupManager::Instance();
        return popups ? dynamic_cast<PopupGameOver*>(popups->GetTopMost()) : nullptr;
    }

    std::filesystem::path MakeFolder(const char* name) const {
        auto folder = root / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path root;
    testsupport::LocalServices services;
};

}  // namespace e2e
