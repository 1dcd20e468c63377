/*
 * Sends each pulse to one process-wide haptics adapter after a look at the stored vibration
 * setting. The adapter is reached through static calls and needs no player object, while Awake and
 * OnDisable tie its Prepare and Release to the one player that claimed the instance.
 */
#include "core/VibrationPlayer.h"

#include "core/PlayerPrefManager.h"
#include "data/Persistence.h"
#include "platform/Haptics.h"

using platform::HapticKind;

namespace {
std::shared_ptr<platform::Haptics>& Current() {
    // Made at first use and, with the fallback in SetHaptics, never null, so Haptics() can
    // dereference it unchecked.
    static std::shared_ptr<platform::Haptics> haptics = std::make_shared<platform::SilentHaptics>();
    return haptics;
}
}  // namespace

void VibrationPlayer::SetHaptics(std::shared_ptr<platform::Haptics> haptics) {
    Current() = haptics ? std::move(haptics) : std::make_shared<platform::SilentHaptics>();
}

platform::Haptics& VibrationPlayer::Haptics() {
    return *Current();
}

void VibrationPlayer::Awake() {
    if (!ClaimInstance()) return;
    KeepAcrossSceneLoads(gameObject());
    Haptics().Prepare();
}

void VibrationPlayer::OnDisable() {
    // A duplicate that failed to claim the instance must not release the engine the live player
    // uses.
    if (Instance() == this) Haptics().Release();
}

bool VibrationPlayer::IsEnabled() {
    return PlayerPrefManager::GetBoolForKey(PlayerPrefManager::VIBRATION_ON);
}

void VibrationPlayer::SetEnable(bool enable) {
    PlayerPrefManager::SetBoolForKey(PlayerPrefManager::VIBRATION_ON, enable);
}

void VibrationPlayer::Play(HapticKind kind) {
    if (IsEnabled()) Haptics().Play(kind);
}

void VibrationPlayer::SetVibration(float delayTime) {
    if (!IsEnabled()) return;
    if (delayTime <= 0) {
        Haptics().Play(HapticKind::Vibrate);
        return;
    }
    // The adapter is looked up when the delay ends, so one set in the meantime gets the pulse.
    Invoke([] { Haptics().Play(HapticKind::Vibrate); }, delayTime);
}

void VibrationPlayer::HapticImpactLight() {
    Play(HapticKind::ImpactLight);
}
void VibrationPlayer::HapticImpactMedium() {
    Play(HapticKind::ImpactMedium);
}
void VibrationPlayer::HapticImpactHeavy() {
    Play(HapticKind::ImpactHeavy);
}
void VibrationPlayer::HapticSelection() {
    Play(HapticKind::Selection);
}
void VibrationPlayer::HapticNotiSuccess() {
    Play(HapticKind::NotificationSuccess);
}
void VibrationPlayer::HapticNotiWarning() {
    Play(HapticKind::NotificationWarning);
}
void VibrationPlayer::HapticNotiError() {
    Play(HapticKind::NotificationFailure);
}
