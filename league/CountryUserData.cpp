/*
 * Describes the cache table and reads its rows back; the column order in SqlSchema must match the
 * order of values in ToSqlRow.
 */
#include "league/CountryUserData.h"

#include <algorithm>

const SqlTable& CountryUserData::SqlSchema() {
    static const SqlTable table{
        "CountryUserData",
        {{"_Id", SqlColumn::Type::Text}, {"_StartHomeplateCount", SqlColumn::Type::Integer}}};
    return table;
}

CountryUserData CountryUserData::FromSqlRecord(const SqlRecord& record) {
    // Clamped before the cast, so a stored 3000000000 reads as 2147483647 and does not wrap.
    const std::int64_t count =
        std::clamp<std::int64_t>(record.Int("_StartHomeplateCount"), INT32_MIN, INT32_MAX);
    return CountryUserData(record.Text("_Id"), static_cast<std::int32_t>(count));
}
