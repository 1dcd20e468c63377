#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// CS_MatchStart (the stadium the client shows; the server echoes it).
class CSMatchStart : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_MatchStart;

    CSMatchStart() { MsgType = kType; }
    int StadiumIndex = 0;

    bool operator==(const CSMatchStart&) const = default;

    DIAMOND_JSON_DERIVED(CSMatchStart, NetMsgBase, StadiumIndex)
};

}  // namespace match::net
