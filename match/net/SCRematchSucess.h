#pragma once

#include "match/net/SCMatchSucess.h"

namespace match::net {

// SC_RematchSuccess: the new match on the same connection, with the members of SC_MatchSuccess.
class SCRematchSucess : public SCMatchSucess {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_RematchSuccess;

    SCRematchSucess() { MsgType = kType; }
    explicit SCRematchSucess(const SCMatchSucess& match) : SCMatchSucess(match) { MsgType = kType; }

    bool operator==(const SCRematchSucess&) const = default;

    DIAMOND_JSON_DERIVED(SCRematchSucess, SCMatchSucess)
};

}  // namespace match::net
