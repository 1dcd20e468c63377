#pragma once

#include <string>

#include "league/LeagueUserData.h"

// A user of the node in the all-users, country and grade lists, and a row of the cache table of
// the same name.
class LeagueUserData_Competitor : public LeagueUserData {
public:
    std::string _UserId;
    std::string UserId;

    LeagueUserData_Competitor() = default;
    LeagueUserData_Competitor(std::string userId, std::string userName, int homeplate,
                              std::string lastConnectDate, int nowLeague, std::string country,
                              std::string deck);
    LeagueUserData_Competitor(std::string userId, const LeagueUserData& record);

    void SelectedDataInit() override;

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const;
    static LeagueUserData_Competitor FromSqlRecord(const SqlRecord& record);
};
