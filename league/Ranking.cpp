#include "league/Ranking.h"

#include "core/Persistence.h"

void Ranking::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}
