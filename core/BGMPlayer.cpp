#include "core/BGMPlayer.h"

#include "core/Persistence.h"

void BGMPlayer::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
}

void BGMPlayer::SetBGM(const std::string& /*fileName*/, float /*WaitTime*/, bool /*stopPreBGM*/) {}
