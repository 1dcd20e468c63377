#pragma once

#include <string>
#include <vector>

#include "data/LocalMetaData.h"

// A page of the shop: its id and the exchanges it offers, in order.
class LocalMetaData_SHOP : public LocalMetaData {
public:
    std::string ShopID;
    std::vector<std::string> Exchanges;
};
