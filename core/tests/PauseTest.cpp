/*
 * Checks what a trip to the background does: whether the game restarts on return and whether
 * matchmaking stops on leaving. The table test gives each row a new engine on a manual clock,
 * loads the INIT scene, sets the match type and ad state, and sends the reports around a chosen
 * time away. A restart shows as the TibInitManager instance being destroyed and replaced. The last
 * test checks that quitting stops matchmaking too.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/GameContext.h"
#include "core/GlobalData.h"
#include "engine/Application.h"
#include "game/AppPauseManager.h"
#include "game/TibInitManager.h"
#include "match/online/GameLiftManager.h"

using coretest::CoreTest;
using engine::ApplicationEvent;
using MatchType = GameLiftManager::MatchType;

namespace {

struct PauseRow {
    const char* name;
    MatchType matchType;
    bool adPlaying;
    bool sendBackground;  // false: a return arrives with no background report before it
    double awaySeconds;
    bool expectRestart;
    // Stopped means that the matchmaking ticket id has been emptied.
    bool expectMatchmakingStopped;
};

}  // namespace

TEST_F(CoreTest, PauseRule) {
    const std::vector<PauseRow> rows = {
        {"away exactly 10.0 s: carries on", MatchType::NORMAL, false, true, 10.0, false, true},
        {"away 10.01 s: restarts", MatchType::NORMAL, false, true, 10.01, true, true},
        {"away briefly: carries on", MatchType::BOT, false, true, 0.5, false, true},
        {"ad showing: both reports ignored", MatchType::NORMAL, true, true, 30.0, false, false},
        {"friend match keeps its matchmaking", MatchType::FRIEND, false, true, 3.0, false, false},
        {"tutorial bot match stops matchmaking", MatchType::TUTORIAL_BOT, false, true, 3.0, false, true},
        {"return with no background before it: ignored", MatchType::NORMAL, false, false, 30.0, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Engine fresh(std::make_unique<engine::ManualClock>());
        engine::Prefs::UseMemory();
        RegisterScenes(fresh.Scenes());
        LevelManager::LoadLevel(LevelManager::SCENE::INIT);
        fresh.Step(1, 0.125);
        fresh.Step(1, 2.0);  // a long run before the trip, so "since start" and "since leaving" differ
        // The Ref turns null once its object is destroyed, so it can tell later whether the first
        // instance is gone.
        engine::Ref<TibInitManager> init = TibInitManager::Instance();
        GameContext::Instance()->SetMatchType(row.matchType);
        GlobalData::Instance()->IsNowPlayingAd = row.adPlaying;
        GameLiftManager::Instance()->MatchmakingTicketId = "ticket-1";

        double leftAt = fresh.Manual()->Now();
        if (row.sendBackground) {
            engine::Application::SendEvent(ApplicationEvent::Pause);
            // A frame of zero length handles the report without moving the clock, so the recorded
            // time equals leftAt and the time away is exactly awaySeconds; otherwise the 10.0 s
            // row could pass the limit.
            fresh.Step(1, 0.0);
            EXPECT_EQ(AppPauseManager::Instance()->pauseTime, row.adPlaying ? 0.0 : leftAt);
        }
        // Checked before the return, so the ticket has to go on leaving, not on coming back.
        EXPECT_EQ(GameLiftManager::Instance()->MatchmakingTicketId.empty(), row.expectMatchmakingStopped);

        fresh.Manual()->Advance(row.awaySeconds);
        engine::Application::SendEvent(ApplicationEvent::Resume);
        fresh.Step(1, 0.0);
        EXPECT_EQ(!init, row.expectRestart);
        // The old instance is already gone after the resume frame; the new one is looked for only
        // after this further frame.
        fresh.Step(1, 0.125);
        ASSERT_NE(TibInitManager::Instance(), nullptr);
        EXPECT_EQ(TibInitManager::Instance() != init.get(), row.expectRestart);
    }
}

TEST_F(CoreTest, QuitDisconnectsAndStopsMatchmaking) {
    ColdStart();
    GameLiftManager::Instance()->MatchmakingTicketId = "ticket-1";
    engine::Application::Quit();
    engine.Step();
    EXPECT_TRUE(GameLiftManager::Instance()->MatchmakingTicketId.empty());
    EXPECT_TRUE(engine::Application::QuitRequested());
}
