#include "match/GameLiftManager.h"

void GameLiftManager::Awake() {
    ClaimInstance();
}

void GameLiftManager::StopMatchmaking() {}
