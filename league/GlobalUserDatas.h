#pragma once

#include <vector>

#include "engine/Json.h"
#include "league/GlobalUserData.h"

// The baselines of the cache table "GlobalUserData" as one record, {"_List": [...]}; nothing
// uses it.
class GlobalUserDatas {
public:
    std::vector<GlobalUserData> _List;

    GlobalUserDatas() = default;
    explicit GlobalUserDatas(std::vector<GlobalUserData> list) : _List(std::move(list)) {}

    DIAMOND_JSON(GlobalUserDatas, _List)
};
