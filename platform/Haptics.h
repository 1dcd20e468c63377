#pragma once

#include <mutex>
#include <vector>

namespace platform {

enum class HapticKind {
    Vibrate,
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    Selection,
    NotificationSuccess,
    NotificationWarning,
    NotificationFailure,
};

// A plain vibration, the seven pulse kinds, and the preparation and release of the haptics
// engine. A pulse never falls back to a plain vibration.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticKind kind) = 0;
    virtual void Prepare() = 0;
    virtual void Release() = 0;
};

// The desktop has no haptics engine: every call does nothing. The client's default.
class SilentHaptics : public Haptics {
public:
    void Play(HapticKind) override {}
    void Prepare() override {}
    void Release() override {}
};

// Every call recorded, for tests to read; the list only grows, so the client never runs on it.
class RecordingHaptics : public Haptics {
public:
    void Play(HapticKind kind) override;
    void Prepare() override;
    void Release() override;

    std::vector<HapticKind> Played() const;
    bool IsPrepared() const;

private:
    mutable std::mutex mutex_;
    std::vector<HapticKind> played_;
    bool prepared_ = false;
};

}  // namespace platform
