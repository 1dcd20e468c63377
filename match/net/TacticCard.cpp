/*
 * Sets a card's target and use type from table words, and looks up its image and cost by Name. The
 * lookups query the card table on each call and store nothing in the card.
 */
#include "match/net/TacticCard.h"

#include "data/LocalMetaDataManager.h"

namespace match::net {

void TacticCard::ApplyTypeWords(const std::vector<std::string>& words) {
    // Target and UseType are set independently: INSTANT then PITCHER sets both, while BATTER then
    // ALL leaves BOTH.
    for (const auto& word : words) ApplyTypeWord(word);
}

void TacticCard::ApplyTypeWord(std::string_view word) {
    if (word == "INSTANT") {
        UseType = TacticCardUseType::INSTANT;
    } else if (word == "REGULAR") {
        UseType = TacticCardUseType::NORMAL;
    } else if (word == "BATTER") {
        Target = TacticCardTarget::BATTER;
    } else if (word == "PITCHER") {
        Target = TacticCardTarget::PITCHER;
    } else if (word == "ALL") {
        Target = TacticCardTarget::BOTH;
    }
}

std::string TacticCard::GetImageName() const {
    auto row = LocalMetaDataManager::GetCard(Name);
    return row ? row->ImageName : std::string();
}

int TacticCard::GetCost() const {
    auto row = LocalMetaDataManager::GetCard(Name);
    return row ? static_cast<int>(row->GetCost(Lv)) : 0;
}

}  // namespace match::net
