#pragma once

#include "match/net/NetMsgBase.h"
#include "match/net/TacticCard.h"

namespace match::net {

// CS_Play (the card played this turn, as it was dealt).
class CSPlay : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_Play;

    CSPlay() { MsgType = kType; }
    TacticCard UseTacticCard;

    bool operator==(const CSPlay&) const = default;

    DIAMOND_JSON_DERIVED(CSPlay, NetMsgBase, UseTacticCard)
};

}  // namespace match::net
