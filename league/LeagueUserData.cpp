/*
 * Keeps two copies of a league record in step: underscored fields for JSON and plain properties
 * for the cache table. Parse fills only the fields, ReadValues only the properties, and the
 * six-argument constructor fills both. SelectedDataInit copies one way, from properties to fields,
 * so calling it on a freshly parsed record would overwrite the parsed values with defaults.
 */
#include "league/LeagueUserData.h"

#include "league/LeagueDeck.h"

// Members initialise in declaration order, underscored ones first, so each string is copied before
// its parameter is moved from. Declaring the properties first would leave the fields with
// moved-from text.
LeagueUserData::LeagueUserData(std::string userName, int homeplate, std::string lastConnectDate,
                               int nowReague, std::string country, std::string deck)
    : _UserName(userName),
      _Homeplate(homeplate),
      _LastConnectedData(lastConnectDate),
      _NowReague(nowReague),
      _Country(country),
      _Deck(deck),
      UserName(std::move(userName)),
      Homeplate(homeplate),
      LastConnectedData(std::move(lastConnectDate)),
      NowReague(nowReague),
      Country(std::move(country)),
      Deck(std::move(deck)) {}

void LeagueUserData::SelectedDataInit() {
    _UserName = UserName;
    _Homeplate = Homeplate;
    _LastConnectedData = LastConnectedData;
    _NowReague = NowReague;
    _Country = Country;
    _Deck = Deck;
}

// Reads the field, so a row from the cache has its deck here only after SelectedDataInit.
std::optional<std::vector<std::string>> LeagueUserData::GetDeck() const {
    return LeagueDeck::GetDeckStringArray(_Deck);
}

std::optional<LeagueUserData> LeagueUserData::Parse(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    LeagueUserData record;
    if (!engine::json::FromJson(value, record)) return std::nullopt;
    return record;
}

std::string LeagueUserData::ToJson() const {
    return engine::json::Write(*this);
}

void LeagueUserData::AppendColumns(std::vector<SqlColumn>& columns) {
    using T = SqlColumn::Type;
    columns.push_back({"UserName", T::Text});
    columns.push_back({"Homeplate", T::Integer});
    columns.push_back({"LastConnectedData", T::Text});
    columns.push_back({"NowReague", T::Integer});
    columns.push_back({"Country", T::Text});
    columns.push_back({"Deck", T::Text});
}

// Values carry no names, so their order must match AppendColumns.
void LeagueUserData::AppendValues(SqlRow& row) const {
    row.emplace_back(UserName);
    row.emplace_back(static_cast<std::int64_t>(Homeplate));
    row.emplace_back(LastConnectedData);
    row.emplace_back(static_cast<std::int64_t>(NowReague));
    row.emplace_back(Country);
    row.emplace_back(Deck);
}

namespace {
// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t ClampToInt32(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}
}  // namespace

void LeagueUserData::ReadValues(const SqlRecord& record) {
    UserName = record.Text("UserName");
    Homeplate = ClampToInt32(record.Int("Homeplate"));
    LastConnectedData = record.Text("LastConnectedData");
    NowReague = ClampToInt32(record.Int("NowReague"));
    Country = record.Text("Country");
    Deck = record.Text("Deck");
}
