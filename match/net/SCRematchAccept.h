#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_RematchAccept (both players asked; answer with CS_RematchReady).
class SCRematchAccept : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_RematchAccept;

    SCRematchAccept() { MsgType = kType; }

    bool operator==(const SCRematchAccept&) const = default;

    DIAMOND_JSON_DERIVED(SCRematchAccept, NetMsgBase)
};

}  // namespace match::net
