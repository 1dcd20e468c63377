#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/Build.h"
#include "core/LevelManager.h"
#include "core/TibUtil.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/tests/EngineFixture.h"
#include "game/Scenes.h"
#include "match/online/GameLiftManager.h"
#include "platform/Matchmaking.h"

namespace coretest {

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, text});
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& part) const {
        for (auto& l : Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

// A new empty folder under the system's temporary folder; removed by its owner.
inline std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "diamond-core-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// A fresh engine on a manual clock with the game's scenes registered and preferences in memory.
class CoreTest : public enginetest::EngineTest {
protected:
    CoreTest() {
        engine::Prefs::UseMemory();
        Build::ResetSettings();
        for (auto route : {TibUtil::BackKeyRoute::BUSY_INDICATOR, TibUtil::BackKeyRoute::TOP_POPUP,
                           TibUtil::BackKeyRoute::LOBBY, TibUtil::BackKeyRoute::REPLAY})
            TibUtil::SetBackKeyRoute(route, nullptr);
        TibUtil::SetBackKeyPoll(nullptr);
        // Matchmaking answers from a scripted service: stopping a ticket succeeds.
        GameLiftManager::SetServiceFactory([] { return std::make_shared<platform::FakeMatchmaking>(); });
        RegisterScenes(engine.Scenes());
    }
    ~CoreTest() override { GameLiftManager::SetServiceFactory(nullptr); }

    // Asks for INIT and runs the frame that builds it.
    void ColdStart(double step = 0.125) {
        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        engine.Step(1, step);
    }

    // Steps until the scene is active; false after `maxFrames`.
    bool StepUntilScene(LevelManager::SCENE scene, int maxFrames = 200, double step = 0.125) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(1, step);
            if (Active() == scene) return true;
        }
        return false;
    }

    static LevelManager::SCENE Active() { return LevelManager::ActiveScene(); }
};

}  // namespace coretest
