#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// CS_RematchRequest (asks the opponent for a rematch after the game end).
class CSRematchRequest : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_RematchRequest;

    CSRematchRequest() { MsgType = kType; }

    bool operator==(const CSRematchRequest&) const = default;

    DIAMOND_JSON_DERIVED(CSRematchRequest, NetMsgBase)
};

}  // namespace match::net
