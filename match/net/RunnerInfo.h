#pragma once

#include "engine/Json.h"
#include "match/net/NetEnums.h"

namespace match::net {

// One runner of a play, the batter included (CurrentBase NONE). DestinationBase HOME scores a run;
// an empty slot is (NONE, NONE, false).
class RunnerInfo {
public:
    int BattingOrder = 0;
    BaseType CurrentBase = BaseType::NONE;
    BaseType DestinationBase = BaseType::NONE;
    bool IsOut = false;

    bool IsEmpty() const {
        return CurrentBase == BaseType::NONE && DestinationBase == BaseType::NONE && !IsOut;
    }
    bool IsRun() const { return DestinationBase == BaseType::HOME && !IsOut; }

    bool operator==(const RunnerInfo&) const = default;

    DIAMOND_JSON(RunnerInfo, BattingOrder, CurrentBase, DestinationBase, IsOut)
};

}  // namespace match::net
