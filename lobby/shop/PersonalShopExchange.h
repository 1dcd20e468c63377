#pragma once

#include <cstdint>
#include <string>

// An exchange of the personal shop by id and count; nothing fills one yet.
struct PersonalShopExchange {
    std::string exchangeId;
    std::int32_t cnt = 0;
};
