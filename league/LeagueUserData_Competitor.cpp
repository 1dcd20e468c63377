/*
 * Adds a user id to the league record and maps the result to and from a cache row. The id leads
 * both the schema and the row, followed by the base class's columns and values in matching order.
 * FromSqlRecord fills only the properties, so the caller runs SelectedDataInit before using the
 * fields.
 */
#include "league/LeagueUserData_Competitor.h"

LeagueUserData_Competitor::LeagueUserData_Competitor(std::string userId, std::string userName, int homeplate,
                                                     std::string lastConnectDate, int nowLeague,
                                                     std::string country, std::string deck)
    : LeagueUserData(std::move(userName), homeplate, std::move(lastConnectDate), nowLeague,
                     std::move(country), std::move(deck)),
      _UserId(userId),
      UserId(userId) {}

// Takes the underscored fields because Parse fills only those; the base constructor then sets both
// copies.
LeagueUserData_Competitor::LeagueUserData_Competitor(std::string userId, const LeagueUserData& record)
    : LeagueUserData(record._UserName, record._Homeplate, record._LastConnectedData, record._NowReague,
                     record._Country, record._Deck),
      _UserId(userId),
      UserId(userId) {}

void LeagueUserData_Competitor::SelectedDataInit() {
    LeagueUserData::SelectedDataInit();
    _UserId = UserId;
}

// Built once on the first call; later calls return the same table.
const SqlTable& LeagueUserData_Competitor::SqlSchema() {
    static const SqlTable table = [] {
        SqlTable t{"LeagueUserData_Competitor", {{"UserId", SqlColumn::Type::Text}}};
        AppendColumns(t.columns);
        return t;
    }();
    return table;
}

SqlRow LeagueUserData_Competitor::ToSqlRow() const {
    SqlRow row{UserId};
    AppendValues(row);
    return row;
}

LeagueUserData_Competitor LeagueUserData_Competitor::FromSqlRecord(const SqlRecord& record) {
    LeagueUserData_Competitor row;
    row.UserId = record.Text("UserId");
    row.ReadValues(record);
    return row;
}
