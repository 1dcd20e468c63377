#pragma once

#include <cstdint>

#include "data/LocalMetaData.h"

// A stadium of the STADIUM table, by index: its unlock price in trophies, its entry cost and coin
// reward, and the trophies a win adds and a loss takes.
class LocalMetaData_STADIUM : public LocalMetaData {
public:
    int32_t TrophyPrice = 0;
    int32_t Cost = 0;
    int32_t Reward = 0;
    int32_t Win_Trophy = 0;
    int32_t Lose_Trophy = 0;
};
