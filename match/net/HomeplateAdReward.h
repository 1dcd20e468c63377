#pragma once

#include <string>

#include "engine/Json.h"

namespace match::net {

// One element of SC_ExtraHomeplateReward's rewardData (its keys alone are lower case).
class HomeplateAdReward {
public:
    std::string assetCode;
    int cnt = 0;  // homeplates
    std::string useResults;

    bool operator==(const HomeplateAdReward&) const = default;

    DIAMOND_JSON(HomeplateAdReward, assetCode, cnt, useResults)
};

}  // namespace match::net
