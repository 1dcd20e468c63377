#pragma once

#include <string>

#include "engine/Singleton.h"

// Social-network app events: starts the service and reports app activation.
class FacebookMng : public engine::Singleton<FacebookMng> {
public:
    void Awake() override;

    // One app event with value-to-sum 1, written to the analytics file under the social source.
    static void FacebookLog(const std::string& eventName);
};
