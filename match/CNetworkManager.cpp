/*
 * Claims the shared CNetworkManager instance when the component awakes.
 */
#include "match/CNetworkManager.h"

void CNetworkManager::Awake() {
    ClaimInstance();
}

void CNetworkManager::Disconnect() {}
