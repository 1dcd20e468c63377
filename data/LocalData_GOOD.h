#pragma once

#include <cstdint>
#include <string>

#include "data/LocalData.h"

// A countable amount (coins, gems, trophies, counters, flags), split into what was obtained free
// and what was bought. Totals are the sum; spending takes the free part first.
class LocalData_GOOD : public LocalDataOf<LocalData_GOOD> {
public:
    std::int32_t freeValue = 0;
    std::int32_t paidValue = 0;

    LocalData_GOOD() : LocalDataOf(std::string(), LOCALDATA_TYPE::GOOD) {}
    LocalData_GOOD(std::string key_, int defaultValue)
        : LocalDataOf(std::move(key_), LOCALDATA_TYPE::GOOD), freeValue(defaultValue) {}

    void AddData(int value, bool isfree) override;
    // Free part first, then the paid part, with no floor: spending more than the total leaves the
    // paid part negative. Callers compare the total with the price first. A value below 0 is
    // refused (logged, nothing changes).
    void UseData(int value) override;
    void SetData(int value, bool isfree);
    int GetValue() const;

    DIAMOND_JSON(LocalData_GOOD, freeValue, paidValue, key, type)
};
