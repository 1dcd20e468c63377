#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lobby/shop/PersonalShopExchange.h"
#include "lobby/shop/ShopItem.h"

// The shop page's model: one item per SHOP row, in table order.
class Shop {
public:
    std::vector<ShopItem> shopItems;
    std::vector<PersonalShopExchange> personalShopExchanges;
    std::int64_t personalShopFinishDate = 0;

    // The SHOP table as a model.
    static Shop FromTables();
    // The first item of that id; null when none.
    const ShopItem* GetShopItem(std::string_view shopId) const;
};
