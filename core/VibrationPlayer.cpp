#include "core/VibrationPlayer.h"

#include "core/Persistence.h"
#include "core/PlayerPrefManager.h"

namespace {
class SilentHaptics : public VibrationPlayer::Haptics {
public:
    void Vibrate() override {}
    void Pulse(VibrationPlayer::HapticKind) override {}
};

std::shared_ptr<VibrationPlayer::Haptics>& Current() {
    static std::shared_ptr<VibrationPlayer::Haptics> haptics = std::make_shared<SilentHaptics>();
    return haptics;
}
}  // namespace

void VibrationPlayer::SetHaptics(std::shared_ptr<Haptics> haptics) {
    Current() = haptics ? std::move(haptics) : std::make_shared<SilentHaptics>();
}

VibrationPlayer::Haptics& VibrationPlayer::CurrentHaptics() {
    return *Current();
}

void VibrationPlayer::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    CurrentHaptics().PrepareEngine();
}

void VibrationPlayer::OnDisable() {
    if (Instance() == this) CurrentHaptics().ReleaseEngine();
}

bool VibrationPlayer::IsEnabled() {
    return PlayerPrefManager::GetBoolForKey(PlayerPrefManager::VIBRATION_ON);
}

void VibrationPlayer::SetEnable(bool enable) {
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::VIBRATION_ON, enable);
}

void VibrationPlayer::SetVibration(float delayTime) {
    if (!IsEnabled()) return;
    if (delayTime <= 0) {
        CurrentHaptics().Vibrate();
        return;
    }
    Invoke([] { CurrentHaptics().Vibrate(); }, delayTime);
}

void VibrationPlayer::Pulse(HapticKind kind) {
    if (IsEnabled()) CurrentHaptics().Pulse(kind);
}
