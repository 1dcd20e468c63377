#pragma once

#include <string>

#include "league/SqlRow.h"

// A row of the cache table "UserName": one user id (a child key of the last node read; the
// column's name says name, it holds an id).
class UserName {
public:
    std::string _UserName;

    UserName() = default;
    explicit UserName(std::string id) : _UserName(std::move(id)) {}

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const { return {_UserName}; }
    static UserName FromSqlRecord(const SqlRecord& record) { return UserName(record.Text("_UserName")); }
};
