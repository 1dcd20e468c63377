#pragma once

#include <vector>

#include "match/net/NetMsgBase.h"
#include "match/net/TacticCard.h"

namespace match::net {

// SC_TurnStart: the receiver's hand for this turn (slot 0 is the basic card) and both costs.
class SCTurnStart : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_TurnStart;

    SCTurnStart() { MsgType = kType; }

    std::vector<TacticCard> MyDrawCards;  // at most five
    int RemainCost = 0;                   // the whole part of DisplayCost
    float DisplayCost = 0;
    int OpponentRemainCost = 0;
    float OpponentDisplayCost = 0;
    bool IsWarningMercyRuleHome = false;  // the home team faces the mercy rule
    bool IsWarningMercyRuleAway = false;

    bool operator==(const SCTurnStart&) const = default;

    DIAMOND_JSON_DERIVED(SCTurnStart, NetMsgBase, MyDrawCards, RemainCost, DisplayCost, OpponentRemainCost,
                         OpponentDisplayCost, IsWarningMercyRuleHome, IsWarningMercyRuleAway)
};

}  // namespace match::net
