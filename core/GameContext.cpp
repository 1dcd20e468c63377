#include "core/GameContext.h"

void GameContext::Awake() {
    ClaimInstance();
}
