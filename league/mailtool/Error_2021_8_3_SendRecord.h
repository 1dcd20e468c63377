#pragma once

#include <string>

#include "league/SqlRow.h"

// A row of the mail tool's own store: a player id that the first compensation campaign has already
// handled, so a second run sends that player nothing.
class Error_2021_8_3_SendRecord {
public:
    std::string Id;

    Error_2021_8_3_SendRecord() = default;
    explicit Error_2021_8_3_SendRecord(std::string id) : Id(std::move(id)) {}

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const { return {Id}; }
    static Error_2021_8_3_SendRecord FromSqlRecord(const SqlRecord& record) {
        return Error_2021_8_3_SendRecord(record.Text("Id"));
    }
};
