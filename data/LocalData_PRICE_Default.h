/*
 * Carries the key and kind of the record to pay with and the step amounts, which LocalData_PRICE
 * copies when built from defaults.
 */
#pragma once

#include <string>
#include <vector>

#include "data/LOCALDATA_TYPE.h"

// The registry's default for a cost ladder.
class LocalData_PRICE_Default {
public:
    std::string needKey;
    LOCALDATA_TYPE needType = LOCALDATA_TYPE::NONE;
    std::vector<int> prices;

    LocalData_PRICE_Default(std::string needKey_, LOCALDATA_TYPE needType_, std::vector<int> prices_)
        : needKey(std::move(needKey_)), needType(needType_), prices(std::move(prices_)) {}
};
