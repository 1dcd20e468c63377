/*
 * A message with no fields of its own: the MsgType set in the constructor is all that tells it
 * apart.
 */
#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// CS_RematchReady (answers SC_RematchAccept).
class CSRematchReady : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_RematchReady;

    CSRematchReady() { MsgType = kType; }

    bool operator==(const CSRematchReady&) const = default;

    DIAMOND_JSON_DERIVED(CSRematchReady, NetMsgBase)
};

}  // namespace match::net
