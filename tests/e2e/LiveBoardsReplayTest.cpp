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
#include "engine/GameObject.h"
#include "lobby/shell/UILobby.h"
#include "match/boards/CardDeckBoardLiveMine.h"
#include "match/boards/TacticCardBtnSlot.h"
#include "match/live/GamePlayManager.h"
#include "match/live/UIMainGame.h"
#include "match/online/GameLiftManager.h"
#include "match/popups/PopupGameOver.h"
#include "match/replay/ReplayLibrary.h"
#include "match/replay/ReplayListInfo.h"
#include "match/replay/ReplaySlot.h"
#include "match/replay/ReplayTotalData.h"
#include "match/replay/UIMainGameReplay.h"
#include "tests/e2e/LocalServicesTest.h"
#include "ui/PopupManager.h"

namespace {

using namespace std::chrono_literals;

class LiveBoardsReplayTest : public e2e::LocalServicesTest {
protected:
    void SetUp() override { StartInLobby(true, 7); }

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
