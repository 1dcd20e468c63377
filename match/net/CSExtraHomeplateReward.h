#pragma once

#include "match/net/NetMsgBase.h"

namespace match::net {

// CS_ExtraHomeplateReward (defined for the protocol; clients do not send it).
class CSExtraHomeplateReward : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::CS_ExtraHomeplateReward;

    CSExtraHomeplateReward() { MsgType = kType; }

    bool operator==(const CSExtraHomeplateReward&) const = default;

    DIAMOND_JSON_DERIVED(CSExtraHomeplateReward, NetMsgBase)
};

}  // namespace match::net
