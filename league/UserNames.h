#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

// The user ids of the cache table "UserName" as one record, {"_UserNames": [...]}; nothing uses it.
class UserNames {
public:
    std::vector<std::string> _UserNames;

    UserNames() = default;
    explicit UserNames(std::vector<std::string> ids) : _UserNames(std::move(ids)) {}

    DIAMOND_JSON(UserNames, _UserNames)
};
