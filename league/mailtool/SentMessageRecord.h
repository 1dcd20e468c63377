#pragma once

#include <string>

#include "league/SqlRow.h"

// A row of the mail tool's own store: one message written for a player by a campaign (named by
// the campaign's player table), so a run after a partial failure sends that message no more.
class SentMessageRecord {
public:
    std::string Campaign;
    std::string Id;
    std::string Title;

    SentMessageRecord() = default;
    SentMessageRecord(std::string campaign, std::string id, std::string title)
        : Campaign(std::move(campaign)), Id(std::move(id)), Title(std::move(title)) {}

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const { return {Campaign, Id, Title}; }
    static SentMessageRecord FromSqlRecord(const SqlRecord& record) {
        return SentMessageRecord(record.Text("Campaign"), record.Text("Id"), record.Text("Title"));
    }
};
