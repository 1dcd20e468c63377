#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_RematchRequest (the opponent asks for a rematch).
class SCRematchRequest : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_RematchRequest;

    SCRematchRequest() { MsgType = kType; }

    bool operator==(const SCRematchRequest&) const = default;

    DIAMOND_JSON_DERIVED(SCRematchRequest, NetMsgBase)
};

}  // namespace match::net
