#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"
#include "league/SqlRow.h"

// A row of the cache table "CountryUserData": the baseline drawn for the users of the player's country at the
// last baseline draw.
class CountryUserData {
public:
    std::string _Id;
    std::int32_t _StartHomeplateCount = 0;

    CountryUserData() = default;
    CountryUserData(std::string id, std::int32_t startHomeplateCount)
        : _Id(std::move(id)), _StartHomeplateCount(startHomeplateCount) {}

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const { return {_Id, static_cast<std::int64_t>(_StartHomeplateCount)}; }
    static CountryUserData FromSqlRecord(const SqlRecord& record);

    DIAMOND_JSON(CountryUserData, _Id, _StartHomeplateCount)
};
