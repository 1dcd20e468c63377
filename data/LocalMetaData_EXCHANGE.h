#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/AssetCnt.h"
#include "data/LocalMetaData.h"

// An exchange of the EXCHANGE table: what the player pays (giveList) and what the player gets
// (takeList), with the name, image, description and the number of cards shown for a pack.
class LocalMetaData_EXCHANGE : public LocalMetaData {
public:
    std::string ExchangeID;
    int32_t CardCnt = 0;
    std::string Descr;
    std::vector<AssetCnt> giveList;
    std::vector<AssetCnt> takeList;

    // The count of the first take item with that code; 0 when there is none.
    int32_t GetAssetCntInTakeList(std::string_view key) const;
    int32_t GetCardCntInTakeList() const;
};
