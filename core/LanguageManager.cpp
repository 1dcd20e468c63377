#include "core/LanguageManager.h"

void LanguageManager::Awake() {
    if (!ClaimInstance()) return;
}
