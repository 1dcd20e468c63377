#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

// One entry of a deck: a card code and its order number.
struct DeckUnit {
    std::string assetCode;
    std::int32_t no = 0;

    DeckUnit() = default;
    DeckUnit(std::string assetCode_, int no_) : assetCode(std::move(assetCode_)), no(no_) {}
    bool operator==(const DeckUnit&) const = default;

    DIAMOND_JSON(DeckUnit, assetCode, no)
};
