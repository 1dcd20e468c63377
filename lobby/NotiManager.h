#pragma once

#include "engine/Singleton.h"

// The lobby's badge checker.
class NotiManager : public engine::Singleton<NotiManager> {
public:
    void Awake() override;
};
