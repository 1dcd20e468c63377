#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_Chat (the emoticon the opponent showed).
class SCChat : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_Chat;

    SCChat() { MsgType = kType; }
    int EmoticonIndex = 0;

    bool operator==(const SCChat&) const = default;

    DIAMOND_JSON_DERIVED(SCChat, NetMsgBase, EmoticonIndex)
};

}  // namespace match::net
