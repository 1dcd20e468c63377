#pragma once

#include <memory>

#include "engine/Singleton.h"

namespace platform {
class Haptics;
enum class HapticKind;
}  // namespace platform

// Vibration and haptic pulses, each only while the "vibration_on" setting is on (read at every
// call), through the platform's haptics adapter (a silent one on the desktop unless one is set).
class VibrationPlayer : public engine::Singleton<VibrationPlayer> {
public:
    // Null restores the silent adapter.
    static void SetHaptics(std::shared_ptr<platform::Haptics> haptics);
    static platform::Haptics& Haptics();

    // Prepares the haptics engine; disabling the player releases it.
    void Awake() override;
    void OnDisable() override;

    static bool IsEnabled();
    static void SetEnable(bool enable);

    // One plain vibration, at once when `delayTime` is 0 or less, else after that many seconds of
    // game time.
    void SetVibration(float delayTime = 0);
    void HapticImpactLight();
    void HapticImpactMedium();
    void HapticImpactHeavy();
    void HapticSelection();
    void HapticNotiSuccess();
    void HapticNotiWarning();
    void HapticNotiError();

private:
    static void Play(platform::HapticKind kind);
};
