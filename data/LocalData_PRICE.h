#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LocalData.h"
#include "data/LocalData_PRICE_Default.h"

// A cost ladder: the amount of `needKey` (a record of kind `needType`) needed for each step,
// step 1 first. An index outside the ladder reads 0.
class LocalData_PRICE : public LocalDataOf<LocalData_PRICE> {
public:
    LOCALDATA_TYPE needType = LOCALDATA_TYPE::GOOD;
    std::string needKey;
    std::vector<std::int32_t> prices;

    LocalData_PRICE() : LocalDataOf(std::string(), LOCALDATA_TYPE::PRICE) {}
    LocalData_PRICE(std::string key_, const LocalData_PRICE_Default& defaults)
        : LocalDataOf(std::move(key_), LOCALDATA_TYPE::PRICE),
          needType(defaults.needType),
          needKey(defaults.needKey),
          prices(defaults.prices.begin(), defaults.prices.end()) {}

    // What the steps below step `index` needed together: prices[0] + ... + prices[index - 2].
    int GetBeforePriceTotal(int index) const;
    // prices[index - 1], or 0 when `index` is outside 1..prices.size().
    int GetPrice(int index) const;

    DIAMOND_JSON(LocalData_PRICE, needType, needKey, prices, key, type)
};
