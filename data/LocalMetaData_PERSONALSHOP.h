#pragma once

#include <cstdint>
#include <string>

#include "data/LocalMetaData.h"

// A reward of the personal shop, by id: AssetCode is the reward's code (a good or a pack), ItemType
// "GOOD" or "PACK", Chance its weight in percent.
class LocalMetaData_PERSONALSHOP : public LocalMetaData {
public:
    std::string ItemType;
    int32_t Count = 0;
    int32_t Chance = 0;
};
