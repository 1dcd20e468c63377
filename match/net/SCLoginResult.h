/*
 * Carries a single flag on top of the base message; it starts false, so a default-built result
 * means a refused login.
 */
#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_LoginResult (whether the login was accepted).
class SCLoginResult : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_LoginResult;

    SCLoginResult() { MsgType = kType; }
    bool IsSuccess = false;

    bool operator==(const SCLoginResult&) const = default;

    DIAMOND_JSON_DERIVED(SCLoginResult, NetMsgBase, IsSuccess)
};

}  // namespace match::net
