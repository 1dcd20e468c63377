#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_ExitOpponent (the opponent left the match).
class SCExitOpponent : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_ExitOpponent;

    SCExitOpponent() { MsgType = kType; }

    bool operator==(const SCExitOpponent&) const = default;

    DIAMOND_JSON_DERIVED(SCExitOpponent, NetMsgBase)
};

}  // namespace match::net
