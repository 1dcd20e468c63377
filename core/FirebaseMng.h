#pragma once

#include "engine/Singleton.h"

// Analytics events and the realtime-database set-up. It takes its single instance at
// its first frame, once every manager exists.
class FirebaseMng : public engine::Singleton<FirebaseMng> {
public:
    void Awake() override;
    void Start() override;
};
