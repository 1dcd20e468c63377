/*
 * Scans the optional goods list in order, treating an absent list as no match.
 */
#include "core/MessageInfo.h"

int MessageInfo::GetGiftAssetCnt(const std::string& assetCode) const {
    if (!assetCnts) return 0;
    for (const auto& entry : *assetCnts)
        if (entry.assetCode == assetCode) return entry.cnt;
    return 0;
}
