#pragma once

#include <string>
#include <vector>

// One row of the SHOP table as the shop page reads it: a shop id and its exchange ids.
struct ShopItem {
    std::string shopId;
    std::vector<std::string> exchangeIds;
};
