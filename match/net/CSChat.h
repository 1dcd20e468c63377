#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// CS_Chat (an emoticon shown to the opponent (0 to 23)).
class CSChat : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_Chat;

    CSChat() { MsgType = kType; }
    int EmoticonIndex = 0;

    bool operator==(const CSChat&) const = default;

    DIAMOND_JSON_DERIVED(CSChat, NetMsgBase, EmoticonIndex)
};

}  // namespace match::net
