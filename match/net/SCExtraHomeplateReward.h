#pragma once

#include <string>

#include "match/net/NetMsgBase.h"

namespace match::net {

// SC_ExtraHomeplateReward (rewardData: the JSON text of an array of HomeplateAdReward).
class SCExtraHomeplateReward : public NetMsgBase {
public:
    static constexpr NetMsgType kType = NetMsgType::SC_ExtraHomeplateReward;

    SCExtraHomeplateReward() { MsgType = kType; }
    std::string rewardData;

    bool operator==(const SCExtraHomeplateReward&) const = default;

    DIAMOND_JSON_DERIVED(SCExtraHomeplateReward, NetMsgBase, rewardData)
};

}  // namespace match::net
