/*
 * Claims the singleton's place on waking and does nothing more.
 */
#include "lobby/NotiManager.h"

void NotiManager::Awake() {
    if (!ClaimInstance()) return;
}
