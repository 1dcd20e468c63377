#pragma once

#include <string>

#include "league/LeagueUserData.h"

// One of the player's nine competitors (or the player's own entry in his table), and a row of the cache table
// of the same name.
class LeagueUserData_SingleLeagueCompetitor : public LeagueUserData {
public:
    std::string _UserId;
    std::string UserId;

    LeagueUserData_SingleLeagueCompetitor() = default;
    LeagueUserData_SingleLeagueCompetitor(std::string userId, std::string userName, int homeplate,
                                          std::string lastConnectDate, int nowLeague, std::string country,
                                          std::string deck);
    LeagueUserData_SingleLeagueCompetitor(std::string userId, const LeagueUserData& record);

    void SelectedDataInit() override;

    static const SqlTable& SqlSchema();
    SqlRow ToSqlRow() const;
    static LeagueUserData_SingleLeagueCompetitor FromSqlRecord(const SqlRecord& record);
};
