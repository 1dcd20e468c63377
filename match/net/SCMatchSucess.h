#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/net/NetEnums.h"
#include "match/net/NetMsgBase.h"
#include "match/net/TacticCard.h"

namespace match::net {

// SC_MatchSuccess: both players are in. Every member is from the receiver's point of view.
class SCMatchSucess : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_MatchSuccess;

    SCMatchSucess() { MsgType = kType; }

    int StadiumIndex = 0;
    std::string MyTeamName;
    int MyTeamLv = 0;
    int MyELO = 0;
    std::string OpponentTeamName;
    int OpponentTeamLv = 0;
    int OpponentELO = 0;
    std::optional<std::string> OpponentCountry;  // null when unknown
    TeamType HomeAway = TeamType::HOME;          // HOME bats in the bottom halves
    std::vector<TacticCard> MyTacticCardDeck;
    std::vector<TacticCard> OpponentTacticCardDeck;

    bool operator==(const SCMatchSucess&) const = default;

    DIAMOND_JSON_DERIVED(SCMatchSucess, NetMsgBase, StadiumIndex, MyTeamName, MyTeamLv, MyELO,
                         OpponentTeamName, OpponentTeamLv, OpponentELO, OpponentCountry, HomeAway,
                         MyTacticCardDeck, OpponentTacticCardDeck)
};

}  // namespace match::net
