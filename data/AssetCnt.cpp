/*
 * Builds a filled entry, moving the by-value code into its member.
 */
#include "data/AssetCnt.h"

#include <utility>

AssetCnt::AssetCnt(std::string assetCode, int32_t cnt) : assetCode(std::move(assetCode)), cnt(cnt) {}
