#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "data/LocalDataIOManager.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/tests/EngineFixture.h"
#include "game/Scenes.h"
#include "platform/GamesService.h"

namespace sessiontest {

// The client's managers on the manual clock with a fresh data folder and an in-memory games
// service whose calls complete on its worker thread.
class SessionTest : public enginetest::EngineTest {
protected:
    SessionTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-session-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        engine.App().dataPath = folder.string();
        engine::Prefs::UseMemory();
        engine::MainThread::Clear();
        LocalDataIOManager::SetFolder((folder / "LocalData").string());
        PlatformServices::Reset();
        games = std::make_shared<platform::FakeGamesService>(platform::LocalUser{"g-1234", "Ace Pitcher"});
        PlatformServices::SetGamesService(games);
        RegisterScenes(engine.Scenes());
    }
    ~SessionTest() override {
        engine.DestroyAll();
        engine::MainThread::Clear();
        PlatformServices::Reset();
        LocalDataIOManager::SetFolder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // INIT built and its first frame run: every manager exists and the saved data is loaded.
    void ColdStart() {
        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        engine.Step(2, 0.125);
    }

    // Waits (in real time) for a worker's completion to reach the main thread, then runs a frame.
    bool CompletionArrives(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (engine::MainThread::Pending() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine.Step(1, 0.0);
        return true;
    }

    // Runs frames (in real time) until `done` holds; false when the timeout passes first. Unlike
    // CompletionArrives it does not stop at whatever completion happens to come first.
    template <class Done>
    bool StepsUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step(1, 0.0);
        }
        return true;
    }

    std::filesystem::path folder;
    std::shared_ptr<platform::FakeGamesService> games;
};

}  // namespace sessiontest
