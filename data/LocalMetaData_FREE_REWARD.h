#pragma once

#include <cstdint>
#include <string>

#include "data/LocalMetaData.h"

// One of the free rewards, by index: AssetCode is the reward's code (a good or a pack), ItemType
// "GOOD" or "PACK".
class LocalMetaData_FREE_REWARD : public LocalMetaData {
public:
    std::string ItemType;
    int32_t Count = 0;
};
