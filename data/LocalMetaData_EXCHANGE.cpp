/*
 * Finds a take item's count by scanning takeList in order and returns the stored CardCnt.
 */
#include "data/LocalMetaData_EXCHANGE.h"

int32_t LocalMetaData_EXCHANGE::GetAssetCntInTakeList(std::string_view key) const {
    for (const auto& item : takeList)
        if (item.assetCode == key) return item.cnt;
    return 0;
}

int32_t LocalMetaData_EXCHANGE::GetCardCntInTakeList() const {
    return CardCnt;
}
