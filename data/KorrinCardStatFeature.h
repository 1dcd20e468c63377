#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/AssetFeature.h"

// One figure of a card shown per level on the card screens: cost, cost return or a performance
// figure, with one value per level (level 1 first).
class KorrinCardStatFeature : public AssetFeature {
public:
    struct Name {
        std::string name;  // string-table id of the figure's name
        std::string descr;
        std::string imageName;
    };

    std::string attribute;  // "CO", "CR" or "PF"
    int32_t descrOrder = 0;
    Name name;
    std::vector<int32_t> stats;
};
