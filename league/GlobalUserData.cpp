/*
 * Maps a baseline to and from its SQL row; the columns must keep the order in which ToSqlRow lists
 * the values.
 */
#include "league/GlobalUserData.h"

#include <algorithm>

const SqlTable& GlobalUserData::SqlSchema() {
    static const SqlTable table{
        "GlobalUserData",
        {{"_Id", SqlColumn::Type::Text}, {"_StartHomeplateCount", SqlColumn::Type::Integer}}};
    return table;
}

GlobalUserData GlobalUserData::FromSqlRecord(const SqlRecord& record) {
    // An out-of-range count is clamped instead of wrapping in the cast.
    const std::int64_t count =
        std::clamp<std::int64_t>(record.Int("_StartHomeplateCount"), INT32_MIN, INT32_MAX);
    return GlobalUserData(record.Text("_Id"), static_cast<std::int32_t>(count));
}
