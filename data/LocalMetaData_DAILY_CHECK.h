#pragma once

#include <cstdint>
#include <string>

#include "data/LocalMetaData.h"

// One day of the daily check, by index: AssetCode is the reward's code, ItemType "GOOD", "PACK"
// or "EMOTICON".
class LocalMetaData_DAILY_CHECK : public LocalMetaData {
public:
    std::string ItemType;
    int32_t Count = 0;
};
