#pragma once

#include "engine/Singleton.h"

// The mailbox: messages delivered through the realtime database.
class FirebaseMessageMng : public engine::Singleton<FirebaseMessageMng> {
public:
    void Awake() override;
};
