#include "league/LeagueManager.h"

#include "core/Persistence.h"

void LeagueManager::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}
