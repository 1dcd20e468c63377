#pragma once

#include "engine/Singleton.h"

// The registry of saved-data keys with their record kind and default.
class LocalDataTypes : public engine::Singleton<LocalDataTypes> {
public:
    void Awake() override;
};
