#pragma once

#include <cstdint>
#include <string>

// One asset and count of an exchange's give or take list.
struct AssetCnt {
    std::string assetCode;
    int32_t cnt = 0;

    AssetCnt() = default;
    AssetCnt(std::string assetCode, int32_t cnt);
};
