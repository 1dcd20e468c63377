#pragma once

#include <memory>

#include "engine/Singleton.h"

// Vibration and haptic pulses, each only while the "vibration_on" setting is on (read at every
// call). The device side is a haptics adapter; until the platform one is attached, a silent one.
class VibrationPlayer : public engine::Singleton<VibrationPlayer> {
public:
    enum class HapticKind { ImpactLight, ImpactMedium, ImpactHeavy, Selection, Success, Warning, Failure };

    // What the player asks of the device's haptics.
    class Haptics {
    public:
        virtual ~Haptics() = default;
        virtual void Vibrate() = 0;
        // One pulse of that kind, never a plain vibration in its place.
        virtual void Pulse(HapticKind kind) = 0;
        virtual void PrepareEngine() {}
        virtual void ReleaseEngine() {}
    };
    // Null restores the silent adapter.
    static void SetHaptics(std::shared_ptr<Haptics> haptics);
    static Haptics& CurrentHaptics();

    void Awake() override;
    void OnDisable() override;

    static bool IsEnabled();
    static void SetEnable(bool enable);

    // One plain vibration, at once when `delayTime` is 0 or less, else after that many seconds of
    // game time.
    void SetVibration(float delayTime = 0);
    void HapticImpactLight() { Pulse(HapticKind::ImpactLight); }
    void HapticImpactMedium() { Pulse(HapticKind::ImpactMedium); }
    void HapticImpactHeavy() { Pulse(HapticKind::ImpactHeavy); }
    void HapticSelection() { Pulse(HapticKind::Selection); }
    void HapticNotiSuccess() { Pulse(HapticKind::Success); }
    void HapticNotiWarning() { Pulse(HapticKind::Warning); }
    void HapticNotiError() { Pulse(HapticKind::Failure); }

private:
    void Pulse(HapticKind kind);
};
