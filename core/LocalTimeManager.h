#pragma once

#include "engine/Singleton.h"

// Local time, the saved quit time and the daily resets. It takes its single instance at
// its first frame, once every manager exists.
class LocalTimeManager : public engine::Singleton<LocalTimeManager> {
public:
    void Awake() override;
    void Start() override;
};
