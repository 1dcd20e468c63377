/*
 * Keeps the stadium number in memory and in the preferences: SetStadium writes both, and
 * LoadStadium reads the stored one back.
 */
#include "core/GlobalData.h"

#include "core/PlayerPrefManager.h"

void GlobalData::Awake() {
    ClaimInstance();
}

void GlobalData::SetStadium(int value) {
    PlayerPrefManager::SetIntForKey(PlayerPrefManager::SELECTED_STADIUM, value);
    _stadium = value;
}

void GlobalData::LoadStadium() {
    _stadium = 0;  // Stadium_001
    _stadium = PlayerPrefManager::GetIntForKey(PlayerPrefManager::SELECTED_STADIUM);
}
