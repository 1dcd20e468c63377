#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// CS_TurnReady (the previous play has been shown; asks for the next turn).
class CSTurnReady : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_TurnReady;

    CSTurnReady() { MsgType = kType; }

    bool operator==(const CSTurnReady&) const = default;

    DIAMOND_JSON_DERIVED(CSTurnReady, NetMsgBase)
};

}  // namespace match::net
