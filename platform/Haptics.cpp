/*
 * Records haptic calls in memory for tests; one mutex guards the played list and the prepared
 * flag, and readers get copies, so they can look while another thread plays.
 */
#include "platform/Haptics.h"

namespace platform {

void RecordingHaptics::Play(HapticKind kind) {
    std::lock_guard lock(mutex_);
    played_.push_back(kind);
}

void RecordingHaptics::Prepare() {
    std::lock_guard lock(mutex_);
    prepared_ = true;
}

void RecordingHaptics::Release() {
    std::lock_guard lock(mutex_);
    prepared_ = false;
}

std::vector<HapticKind> RecordingHaptics::Played() const {
    std::lock_guard lock(mutex_);
    return played_;
}

bool RecordingHaptics::IsPrepared() const {
    std::lock_guard lock(mutex_);
    return prepared_;
}

}  // namespace platform
