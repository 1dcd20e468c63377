#include "league/Ranking.h"

#include <string>

#include "core/GameContext.h"
#include "core/LogExtension.h"
#include "core/Persistence.h"
#include "core/PlatformServices.h"
#include "data/LocalInventory.h"
#include "platform/GamesService.h"

void Ranking::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

void Ranking::SetRankingScore() {
    auto* context = GameContext::Instance();
    auto* inventory = LocalInventory::Instance();
    if (!context || !context->Logined() || !inventory) return;
    const int trophies = inventory->GetDataInt("AcquiredTrophy");
    if (trophies < 0) return;
    auto games = PlatformServices::GamesService();
    if (!games) return;
    games->ReportScoreAsync(PlatformServices::Settings().LeaderboardId(), trophies,
                            [](platform::AsyncResult<platform::LeaderboardScore> result) {
                                if (result.IsCompleted())
                                    LogExtension::Log(result.value.value, "SetRankingScore");
                                else
                                    LogExtension::Log(result.error, "SetRankingScore failed",
                                                      LogType::Warning);
                            });
}
