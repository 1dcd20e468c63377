#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_RematchFail (the rematch will not happen (the opponent left or did not answer)).
class SCRematchFail : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_RematchFail;

    SCRematchFail() { MsgType = kType; }

    bool operator==(const SCRematchFail&) const = default;

    DIAMOND_JSON_DERIVED(SCRematchFail, NetMsgBase)
};

}  // namespace match::net
