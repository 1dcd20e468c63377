#pragma once

#include "engine/Singleton.h"

// Social-network app events: starts the service and reports app activation.
class FacebookMng : public engine::Singleton<FacebookMng> {
public:
    void Awake() override;
};
