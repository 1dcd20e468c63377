#include "core/SoundPlayer.h"

#include "core/Persistence.h"

void SoundPlayer::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}
