#include "core/InAppReviewManager.h"

void InAppReviewManager::Awake() {
    if (!ClaimInstance()) return;
}
