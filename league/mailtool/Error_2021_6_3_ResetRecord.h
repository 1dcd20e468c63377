#pragma once

#include <string>

#include "league/SqlRow.h"

// A row of the mail tool's own store: a player id that the second compensation campaign has already
// handled, so a second run sends that player nothing.
class Error_2021_6_3_ResetRecord {
public:
    std::string Id;

    Error_2021_6_3_ResetRecord() = default;
    explicit Error_2021_6_3_ResetRecord(std::string id) : Id(std::move(id)) {}

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const { return {Id}; }
    static Error_2021_6_3_ResetRecord FromSqlRecord(const SqlRecord& record) {
        return Error_2021_6_3_ResetRecord(record.Text("Id"));
    }
};
