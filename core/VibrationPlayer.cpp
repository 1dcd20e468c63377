#include "core/VibrationPlayer.h"

void VibrationPlayer::Awake() {
    if (!ClaimInstance()) return;
}
