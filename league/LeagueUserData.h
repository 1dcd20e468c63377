#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "league/SqlRow.h"

// A player's league record as it lies in the cloud node "LeagueUserDatas". Each member is kept
// twice: the underscored field is what the JSON reader and writer see, the property without the
// underscore is what the local cache stores. A row read back from the cache fills only the
// properties, so it goes through SelectedDataInit before use.
class LeagueUserData {
public:
    std::string _UserName;
    std::int32_t _Homeplate = 0;
    std::string _LastConnectedData;
    std::int32_t _NowReague = 0;
    std::string _Country;
    std::string _Deck;

    std::string UserName;
    std::int32_t Homeplate = 0;
    std::string LastConnectedData;
    std::int32_t NowReague = 0;
    std::string Country;
    std::string Deck;

    LeagueUserData() = default;
    LeagueUserData(std::string userName, int homeplate, std::string lastConnectDate, int nowReague,
                   std::string country, std::string deck);
    virtual ~LeagueUserData() = default;

    // Copies the properties into the fields.
    virtual void SelectedDataInit();
    // The card codes of the deck text; nothing for a missing or empty text.
    std::optional<std::vector<std::string>> GetDeck() const;

    // The record parsed from one child's JSON; nullopt for text that is not a record (a wrong
    // member type included), so one broken child never spoils the others.
    static std::optional<LeagueUserData> Parse(const nlohmann::json& value);
    // Compact JSON, the six members in order.
    std::string ToJson() const;

    DIAMOND_JSON(LeagueUserData, _UserName, _Homeplate, _LastConnectedData, _NowReague, _Country, _Deck)

protected:
    // The cache columns shared by the two subclasses' tables, after UserId.
    static void AppendColumns(std::vector<SqlColumn>& columns);
    void AppendValues(SqlRow& row) const;
    void ReadValues(const SqlRecord& record);
};
