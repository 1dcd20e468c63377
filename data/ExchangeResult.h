#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/AssetFeature.h"

// One asset given or taken by an exchange, a pack or a reward, with whether it is a card the player
// did not own yet.
class ExchangeResult {
public:
    std::string assetCode;
    std::int32_t cnt = 0;
    std::vector<std::shared_ptr<AssetFeature>> useResults;  // filled by the screens that show them

    ExchangeResult() = default;
    // New exactly when the code's saved record is a card holding no copy at this moment.
    ExchangeResult(std::string assetCode_, std::int32_t cnt_);

    bool IsNew() const { return isNew; }

private:
    bool isNew = false;
};
