#pragma once

#include "engine/Singleton.h"

// The single in-memory store of the player's saved data and the only writer of the
// saved-data files.
class LocalInventory : public engine::Singleton<LocalInventory> {
public:
    void Awake() override;
};
