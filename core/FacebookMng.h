#pragma once

#include <string>

#include "engine/Singleton.h"

// Social-network app events: starts the service once and reports an app activation at every
// start and every return from the background.
class FacebookMng : public engine::Singleton<FacebookMng> {
public:
    static constexpr const char* kActivateEvent = "fb_mobile_activate_app";

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // The app event `id` with the value to sum 1 and no parameters.
    static void FacebookLog(const std::string& id);
    bool IsInitialized() const { return initialized_; }

private:
    void InitOrActivate();

    bool initialized_ = false;
};
