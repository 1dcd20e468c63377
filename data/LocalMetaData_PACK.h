#pragma once

#include <cstdint>

#include "data/LocalMetaData.h"

// A card pack of the PACK table. Type holds the pack's card word (a card type word, or "EVERYONE"
// for every collectible card) and "PACK"; Name is the pack code.
class LocalMetaData_PACK : public LocalMetaData {
public:
    int32_t GetCardCount = 0;  // cards drawn
    int32_t AP = 0;            // coins inside
    int32_t CASH = 0;          // gems inside
};
