#pragma once

#include <string>
#include <vector>

#include "match/net/NetMsgBase.h"
#include "match/net/TacticCard.h"

namespace match::net {

// CS_Login (sent once right after the connection is made: the session id the matchmaker issued, the player's
// identity and the twelve-card match deck).
class CSLogin : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_Login;

    CSLogin() { MsgType = kType; }
    std::string PlayerSessionID;
    std::string PlayerID;
    std::string TeamName;
    std::string Country;
    int TeamLv = 0;
    int ELO = 0;
    int PlayCount = 0;
    int ContinueWinCount = 0;
    int ContinueLoseCount = 0;
    std::vector<TacticCard> TacticCardDeck;

    bool operator==(const CSLogin&) const = default;

    DIAMOND_JSON_DERIVED(CSLogin, NetMsgBase, PlayerSessionID, PlayerID, TeamName, Country, TeamLv, ELO,
                         PlayCount, ContinueWinCount, ContinueLoseCount, TacticCardDeck)
};

}  // namespace match::net
