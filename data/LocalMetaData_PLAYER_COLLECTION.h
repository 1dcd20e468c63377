#pragma once

#include <cstdint>

#include "data/LocalMetaData.h"

// A place of the player collection, by index, and its price in trophies.
class LocalMetaData_PLAYER_COLLECTION : public LocalMetaData {
public:
    int32_t Price = 0;
};
