/*
 * Answers level questions from a card row's per-level arrays, where level 1 sits at index 0, and
 * turns those arrays into the list of named stats.
 */
#include "data/LocalMetaData_CARD.h"

#include <algorithm>
#include <limits>

namespace {

KorrinCardStatFeature Stat(const char* attribute, std::string nameId, const char* image) {
    KorrinCardStatFeature feature;
    feature.attribute = attribute;
    feature.name.name = std::move(nameId);
    feature.name.imageName = image;
    return feature;
}

}  // namespace

bool LocalMetaData_CARD::IsMaxLv(int32_t currentLV) const {
    return currentLV > kMaxLevel - 1;
}

int32_t LocalMetaData_CARD::GetNextLvCnt(int32_t currentLv) const {
    // Outside levels 1 to kLevelSteps there is no next step, so the largest int32_t stands for a
    // count out of reach.
    if (currentLv < 1 || currentLv > kLevelSteps) return std::numeric_limits<int32_t>::max();
    return Up_Count[currentLv - 1];
}

int32_t LocalMetaData_CARD::GetLvCnt(int32_t currentLv) const {
    // Total of the steps already taken: level 3 sums Up_Count[0] and Up_Count[1], while level 1 or
    // lower gives 0.
    int32_t steps = std::clamp(currentLv - 1, 0, kLevelSteps);
    // Summed in 64 bits and capped on return, so large table values cannot wrap negative.
    int64_t sum = 0;
    for (int32_t i = 0; i < steps; ++i) sum += Up_Count[i];
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

float LocalMetaData_CARD::GetCost(int32_t level) const {
    return CO[std::clamp(level, 1, kMaxLevel) - 1];
}

std::vector<KorrinCardStatFeature> LocalMetaData_CARD::GetStatFeatures() const {
    std::vector<KorrinCardStatFeature> features;
    auto cost = Stat("CO", "PopupCardinfo_attr_CO", "txt_CO");
    auto costReturn = Stat("CR", "PopupCardinfo_attr_CR", "txt_CR");
    for (int level = 0; level < kMaxLevel; ++level) {
        // The cast drops the fraction: 2.5 is listed as 2, though GetCost returns 2.5.
        cost.stats.push_back(static_cast<int32_t>(CO[level]));
        costReturn.stats.push_back(static_cast<int32_t>(CR[level]));
    }
    features.push_back(std::move(cost));
    features.push_back(std::move(costReturn));
    for (int32_t j = 0; j < PFCount; ++j) {
        std::string figure = j < static_cast<int32_t>(PFNames.size()) ? PFNames[j] : std::string();
        auto stat = Stat("PF", "PopupCardinfo_attr_pf_" + figure, "txt_PF");
        // A missing value becomes 0, keeping one entry per level.
        for (int level = 0; level < kMaxLevel; ++level)
            stat.stats.push_back(j < static_cast<int32_t>(PF[level].size()) ? PF[level][j] : 0);
        features.push_back(std::move(stat));
    }
    return features;
}
