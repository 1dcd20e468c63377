#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"
#include "league/SqlRow.h"

// A row of the cache table "GlobalUserData": the baseline drawn for every user of the global list at the
// last baseline draw.
class GlobalUserData {
public:
    std::string _Id;
    std::int32_t _StartHomeplateCount = 0;

    GlobalUserData() = default;
    GlobalUserData(std::string id, std::int32_t startHomeplateCount)
        : _Id(std::move(id)), _StartHomeplateCount(startHomeplateCount) {}

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const { return {_Id, static_cast<std::int64_t>(_StartHomeplateCount)}; }
    static GlobalUserData FromSqlRecord(const SqlRecord& record);

    DIAMOND_JSON(GlobalUserData, _Id, _StartHomeplateCount)
};
