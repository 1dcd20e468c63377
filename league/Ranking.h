#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "platform/GamesService.h"

// The online leaderboard: reports the player's trophies after each ranked match, asks for the
// games service's leaderboard screen, and dumps the top scores to the log for debugging.
class Ranking : public engine::Singleton<Ranking> {
public:
    // Shows the leaderboard screen. The local games service has none of its own, so the league
    // registers ours with its templates; with none registered the top scores go to the log.
    using LeaderboardScreen = std::function<void(const std::string& leaderboardId)>;

    void Awake() override;

    // When signed in, reports the saved "AcquiredTrophy" (when not negative) as the player's score
    // on the leaderboard of the "leaderboard_id" setting; the outcome is only logged.
    void SetRankingScore();
    // The home page's leaderboard button: the screen when signed in, else a sign-in whose start
    // asks for the screen at once.
    void OnClickLeaderboar();
    // Debug: the top 10 scores, then the plain score list, to the log.
    void GetRankerID();

    static std::string LeaderboardId();
    static void SetLeaderboardScreen(LeaderboardScreen screen);
    // One "rank" line of the dump: a tab, the user id, the formatted value and the date.
    static std::string ScoreLine(const platform::LeaderboardScore& score);

private:
    static void ShowLeaderboardUI();
};
