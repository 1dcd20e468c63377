#pragma once

#include <optional>
#include <vector>

#include "engine/Json.h"
#include "match/replay/ReplayInfo.h"

// A replay list document: the stored matches in display order (null when there are none).
class ReplayListInfo {
public:
    std::optional<std::vector<ReplayInfo>> replays;

    DIAMOND_JSON(ReplayListInfo, replays)
};
