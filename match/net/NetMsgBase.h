#pragma once

#include "engine/Json.h"
#include "match/net/NetMsgType.h"

namespace match::net {

// The base of every message; alone it is the ping of either side.
class NetMsgBase {
public:
    NetMsgType MsgType = NetMsgType::NONE;

    bool operator==(const NetMsgBase&) const = default;

    DIAMOND_JSON(NetMsgBase, MsgType)
};

}  // namespace match::net
