/*
 * Fills the lobby's hooks with lambdas that look up the manager they need at the time of the call,
 * so a hook does nothing while that manager does not exist.
 */
#include "league/LeagueHooks.h"

#include <cstddef>
#include <string>

#include "engine/WallClock.h"
#include "league/FirebaseMessageMng.h"
#include "league/LeagueManager.h"
#include "league/Ranking.h"
#include "lobby/HomeHooks.h"

void ConnectLeagueHooks() {
    // A league runs until its end: the start plus the grade's length, the end itself included.
    HomeHooks::isLeagueRunning = [](std::int64_t startTime, int grade) {
        // Going through ReadDateText rejects a number that is no valid date; the league then
        // counts as not running.
        auto start = LeagueManager::ReadDateText(std::to_string(startTime));
        if (!start) return false;
        const double days =
            LeagueManager::_LeagueTotalDay[static_cast<std::size_t>(LeagueManager::ClampGrade(grade))];
        return !(start->AddDays(days) < engine::WallClock::LocalNow());
    };
    HomeHooks::getMessages = [] {
        if (auto* mailbox = FirebaseMessageMng::Instance()) mailbox->GetMessages();
    };
    HomeHooks::showLeaderboard = [] {
        if (auto* ranking = Ranking::Instance()) ranking->OnClickLeaderboar();
    };
}
