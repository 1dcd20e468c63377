#include "core/LocalTimeManager.h"

void LocalTimeManager::Awake() {}

void LocalTimeManager::Start() {
    ClaimInstance();
}
