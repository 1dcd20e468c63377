// A bot match played on the live card boards against the local services, then the replay the game
// server stored of it, read from its folder and played back on the replay scene.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "core/LevelManager.h"
#include "core/PlatformServices.h"
#include "core/PlayerPrefManager.h"
#include "core/Scenes.h"
#include "data/LocalDataIOManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/tests/EngineFixture.h"
#include "lobby/UILobby.h"
#include "match/CardDeckBoardLiveMine.h"
#include "match/GameLiftManager.h"
#include "match/GamePlayManager.h"
#include "match/PopupGameOver.h"
#include "match/ReplayLibrary.h"
#include "match/ReplayListInfo.h"
#include "match/ReplaySlot.h"
#include "match/ReplayTotalData.h"
#include "match/TacticCardBtnSlot.h"
#include "match/UIMainGame.h"
#include "match/UIMainGameReplay.h"
#include "server/backend/BackendServer.h"
#include "server/gameserver/BackendLink.h"
#include "server/gameserver/CardTable.h"
#include "server/gameserver/EffectTable.h"
#include "server/gameserver/GameServer.h"
#include "ui/PopupManager.h"

namespace {

using namespace std::chrono_literals;

std::filesystem::path MakeFolder(const std::filesystem::path& root, const char* name) {
    auto folder = root / name;
    std::filesystem::create_directories(folder);
    return folder;
}

class LiveBoardsReplayTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "diamond-boards-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        backend::BackendConfig config;
        config.dataDir = MakeFolder(root, "backend").string();
        config.tickInterval = 20ms;
        config.pairing.botDelayMin = 50ms;
        config.pairing.botDelayMax = 100ms;
        services = std::make_unique<backend::BackendServer>(config);
        ASSERT_GT(services->Start(0), 0) << services->LastError();
        gameserver::ServerSettings settings;
        settings.Port = 0;
        settings.Shards = 1;
        settings.DataDir = MakeFolder(root, "gameserver").string();
        settings.BackendUrl = services->BaseUrl();
        settings.WriteReplays = true;
        settings.Seed = 7;
        settings.Innings = 1;
        settings.BotPlayDelayMinMs = 1;
        settings.BotPlayDelayMaxMs = 5;
        link = std::make_unique<gameserver::BackendLink>(services->BaseUrl(), services->ServiceToken());
        server = std::make_unique<gameserver::GameServer>(settings, gameserver::PackagedCardTable(),
                                                          gameserver::BuiltinEffectTable(), *link);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        ASSERT_TRUE(link->Start(*server, "127.0.0.1", server->Port(), &error)) << error;
        const auto clientDir = MakeFolder(root, "client");
        engine.App().dataPath = clientDir.string();
        engine::Prefs::UseMemory();
        LocalDataIOManager::SetFolder((clientDir / "LocalData").string());
        platform::Settings clientSettings;
        for (const char* key : {"backend_url", "database_url", "games_service_url", "matchmaking_endpoint"})
            clientSettings.Set(key, services->BaseUrl());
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
        if (link) link->Stop();
        if (server) server->Stop();
        if (services) services->Stop();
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

    // Frames of game time until `done`, with a little real time for the services each frame.
    // `each` runs before every frame.
    bool Until(const std::function<bool()>& done, int maxFrames, const std::function<void()>& each = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (each) each();
            engine.Step(1, 0.125);
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }

    static PopupGameOver* GameOver() {
        auto* popups = PopupManager::Instance();
        return popups ? dynamic_cast<PopupGameOver*>(popups->GetTopMost()) : nullptr;
    }

    std::filesystem::path root;
    std::unique_ptr<backend::BackendServer> services;
    std::unique_ptr<gameserver::BackendLink> link;
    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(LiveBoardsReplayTest, ABotMatchOnTheBoardsAndItsReplayBothReachTheGameOverPopup) {
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::ON_AUTO_LOGIN, true);
    GameContext::Instance()->InitOnAutoLogin();
    ASSERT_TRUE(Until([] { return GameContext::Instance()->Logined(); }, 2000));
    UILobby::Instance()->StartMatching();
    ASSERT_TRUE(Until([] { return GlobalData::Instance()->MatchSuccess() != nullptr; }, 2000));
    ASSERT_TRUE(GoTo(LevelManager::SCENE::GAMEPLAY));
    int decided = 0;
    // The player lets every decision time run out: the board plays a card of its own.
    ASSERT_TRUE(Until([] { return GameOver() != nullptr; }, 20000,
                      [&] {
                          auto* match = GamePlayManager::Instance();
                          auto* screen = match ? match->UIMainGame() : nullptr;
                          auto* mine = screen ? dynamic_cast<CardDeckBoardLiveMine*>(screen->DeckBoardHome())
                                              : nullptr;
                          if (mine && !mine->IsDecided() && !mine->_listTacticCardBtnSlot.empty() &&
                              mine->_listTacticCardBtnSlot[0]->TacticCard()) {
                              mine->OnFinishTimer();
                              decided += mine->IsDecided() ? 1 : 0;
                          }
                      }))
        << decided << " cards decided";
    EXPECT_GT(decided, 2);

    // The stored replay, as the list page would find it.
    ASSERT_TRUE(GoTo(LevelManager::SCENE::LOBBY));
    const std::string folder = (root / "gameserver" / "replays").string();
    ASSERT_TRUE(Until([&] { return !ReplayLibrary::ReadList(folder).replays->empty(); }, 500));
    const ReplayListInfo list = ReplayLibrary::ReadList(folder);
    engine::json::Json document;
    std::string error;
    ASSERT_TRUE(ReplayLibrary::ReadDocument(folder, list.replays->front().gameReplayId, document, &error))
        << error;
    ASSERT_TRUE(ReplaySlot::ProcessReplay(document));
    ASSERT_GT(GlobalData::Instance()->ReplayTotalData()->convertedReplayData.size(), 4u);
    ASSERT_TRUE(GoTo(LevelManager::SCENE::REPLAY));
    auto* screen = engine::GameObject::Find("UIMainGame")->GetComponent<UIMainGameReplay>();
    ASSERT_NE(screen, nullptr);
    screen->OnClickChangeSpeed();  // twice as fast
    ASSERT_TRUE(Until([] { return GameOver() != nullptr; }, 20000));
    EXPECT_EQ(GamePlayManager::Instance()->ReplayEventIndex(),
              static_cast<int>(GlobalData::Instance()->ReplayTotalData()->convertedReplayData.size()));
}

}  // namespace
