/*
 * Claims the shared instance; StopMatchmaking clears any held ticket id.
 */
#include "match/GameLiftManager.h"

void GameLiftManager::Awake() {
    ClaimInstance();
}

void GameLiftManager::StopMatchmaking() {
    if (MatchmakingTicketId.empty()) return;
    MatchmakingTicketId.clear();
}
