/*
 * Builds the shop page's model from the table, skipping null rows, and looks items up by a linear
 * search.
 */
#include "lobby/shop/Shop.h"

#include "data/LocalMetaDataManager.h"

Shop Shop::FromTables() {
    Shop shop;
    for (const auto& row : LocalMetaDataManager::GetShopInfos()) {
        if (!row) continue;
        ShopItem item;
        item.shopId = row->ShopID;
        item.exchangeIds = row->Exchanges;
        shop.shopItems.push_back(std::move(item));
    }
    return shop;
}

const ShopItem* Shop::GetShopItem(std::string_view shopId) const {
    // The result points into shopItems, so adding or removing items can invalidate it.
    for (const auto& item : shopItems)
        if (item.shopId == shopId) return &item;
    return nullptr;
}
