/*
 * Sends the player's trophy count to the games service as a score, and opens a leaderboard screen
 * or writes the top scores to the log. The screen is a function held in one static slot behind a
 * mutex, so it has to be registered before the button is pressed, or the log dump is used instead.
 * Service calls are asynchronous, and their callbacks only log the outcome. Without a games
 * service, reports and dumps end silently.
 */
#include "league/Ranking.h"

#include <mutex>
#include <string>

#include "core/GameContext.h"
#include "core/LogExtension.h"
#include "core/PlatformServices.h"
#include "data/LocalInventory.h"
#include "data/Persistence.h"
#include "engine/DateTime.h"

namespace {

// A function-local static is built on first use, so registering a screen during start-up does not
// depend on the order in which globals are initialised.
std::mutex& ScreenMutex() {
    static std::mutex mutex;
    return mutex;
}
Ranking::LeaderboardScreen& Screen() {
    static Ranking::LeaderboardScreen screen;
    return screen;
}

// The header also picks the format: "UserCount" logs the number of scores and then one entry per
// score, while other values give one block of text. The callback keeps only the pointer, so pass a
// string literal or other text that outlives the request.
void DumpTop(const std::string& id, int count, const char* header) {
    auto games = PlatformServices::GamesService();
    if (!games) return;
    games->LoadTopScoresAsync(
        id, count, [header](platform::AsyncResult<std::vector<platform::LeaderboardScore>> r) {
            if (r.IsFaulted()) {
                LogExtension::Log(r.error, "Leaderboard load failed", LogType::Warning);
                return;
            }
            if (std::string(header) == "UserCount") {
                LogExtension::Log(static_cast<int>(r.value.size()), "UserCount");
                for (const auto& score : r.value) LogExtension::Log(Ranking::ScoreLine(score), "rank");
                return;
            }
            if (r.value.empty()) {
                LogExtension::Log(std::string("No scores loaded"), "Leaderboard");
                return;
            }
            std::string lines = "Leaderboard:\n";
            for (const auto& score : r.value) lines += Ranking::ScoreLine(score);
            LogExtension::Log(lines, "Got " + std::to_string(r.value.size()) + " scores");
        });
}

}  // namespace

void Ranking::Awake() {
    // An instance that fails to claim the singleton stops here and is not kept across scene loads.
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

std::string Ranking::LeaderboardId() {
    return PlatformServices::Settings().LeaderboardId();
}

void Ranking::SetLeaderboardScreen(LeaderboardScreen screen) {
    std::lock_guard lock(ScreenMutex());
    Screen() = std::move(screen);
}

std::string Ranking::ScoreLine(const platform::LeaderboardScore& score) {
    const auto date = engine::DateTime::FromUnixMilliseconds(score.timeMillis);
    const std::string value =
        score.formattedValue.empty() ? std::to_string(score.value) : score.formattedValue;
    return "\t" + score.userId + " " + value + " " + date.ToString() + "\n";
}

void Ranking::SetRankingScore() {
    auto* context = GameContext::Instance();
    auto* inventory = LocalInventory::Instance();
    if (!context || !context->Logined() || !inventory) return;
    const int trophies = inventory->GetDataInt("AcquiredTrophy");
    if (trophies < 0) return;
    auto games = PlatformServices::GamesService();
    if (!games) return;
    games->ReportScoreAsync(LeaderboardId(), trophies,
                            [trophies](platform::AsyncResult<platform::LeaderboardScore> r) {
                                if (r.IsCompleted())
                                    LogExtension::Log(trophies, "Ranking Upload - Trophy");
                                else
                                    LogExtension::Log(r.error, "SetScoreError", LogType::Error);
                            });
}

void Ranking::ShowLeaderboardUI() {
    // The function is copied under the lock and called after its release. The mutex is not
    // recursive, so a screen that registers another one while running would otherwise deadlock.
    LeaderboardScreen screen;
    {
        std::lock_guard lock(ScreenMutex());
        screen = Screen();
    }
    if (screen)
        screen(LeaderboardId());
    else
        DumpTop(LeaderboardId(), 10, "UserCount");
}

void Ranking::OnClickLeaderboar() {
    auto games = PlatformServices::GamesService();
    if (games && games->IsAuthenticated()) {
        ShowLeaderboardUI();
        return;
    }
    // The sign-in runs its callback as soon as it has started, so the screen is asked for at
    // once; the service shows it only once the player is signed in.
    if (auto* context = GameContext::Instance()) context->SignIn([] { ShowLeaderboardUI(); });
}

void Ranking::GetRankerID() {
    DumpTop(LeaderboardId(), 10, "UserCount");
    DumpTop(LeaderboardId(), 1000, "Leaderboard");
}
