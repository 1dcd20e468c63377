#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

class ReplayManager;

// One recorded message: which team's connection carried it, what it is, its JSON text and when it
// is played, in milliseconds from the start of the match.
class ReplayEvent {
public:
    bool IsServer = false;
    int HomeAway = 0;
    int MsgType = 0;
    std::string ReplayMsg;
    std::int64_t Time = 0;

    // Reads ReplayMsg as the record of MsgType and hands it to the manager's replay operation.
    // An unknown type is skipped (true); a message that does not read is skipped with a log line
    // (false).
    bool DeserializeMsg(ReplayManager& manager) const;

    DIAMOND_JSON(ReplayEvent, IsServer, HomeAway, MsgType, ReplayMsg, Time)
};
