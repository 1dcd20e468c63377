/*
 * Turns the saved deck of the selected preset into card counts, an average cost and three advice
 * badges. RefreshDeckInfo does it in one pass: it zeroes the counters, walks the deck while
 * looking up each card's row, writes the labels, then feeds the same numbers to Advise and
 * CostAdvice. Unset labels and badges are skipped, so a partly wired page still refreshes.
 */
#include "lobby/cards/DeckInfo.h"

#include <string>

#include "data/GameConstant.h"
#include "data/LocalData_CARD.h"
#include "data/LocalData_DeckInfo.h"
#include "data/LocalInventory.h"
#include "data/LocalMetaDataManager.h"
#include "engine/GameObject.h"
#include "engine/gui/Label.h"
#include "lobby/cards/CardNotification.h"
#include "lobby/cards/CardProgress.h"
#include "ui/TibShadowLabel.h"

namespace {

// Shows the badge with the first advice whose condition holds, or hides it.
void Advise(const engine::Ref<CardNotification>& badge, bool first, bool second) {
    auto* b = badge.get();
    if (!b) return;
    b->gameObject()->SetActive(first || second);
    if (first)
        b->SetNoti(0);
    else if (second)
        b->SetNoti(1);
}

}  // namespace

void DeckInfo::RefreshDeckInfo() {
    // With no inventory or no saved deck these zeros stand: the labels still get written, and all
    // three badges show, because 0 meets each lower limit.
    _batterCard = _pitcherCard = _normalCard = _superCard = 0;
    float sum = 0;
    auto* inventory = LocalInventory::Instance();
    auto* deck = inventory ? inventory->GetDataAs<LocalData_DeckInfo>(
                                 LocalData_DeckInfo::PresetKey(GameConstant::selectedDeckPreset))
                           : nullptr;
    if (deck) {
        for (const auto& unit : deck->_DeckList) {
            auto row = LocalMetaDataManager::GetCard(unit.assetCode);
            if (!row) continue;
            // A card for all positions counts as both pitcher and batter, so 4 pitchers, 5 batters
            // and 1 such card give 5 and 6.
            const bool all = row->HasType(GameConstant::allAssetAttr);
            if (all || row->HasType(GameConstant::pitcherAssetAttr)) ++_pitcherCard;
            if (all || row->HasType(GameConstant::batterAssetAttr)) ++_batterCard;
            if (row->HasType(GameConstant::instantAssetAttr))
                ++_superCard;
            else
                ++_normalCard;
            auto* card = inventory->GetDataAs<LocalData_CARD>(unit.assetCode);
            // A card missing from the inventory is priced at level 1.
            sum += row->GetCost(card ? card->level : 1);
        }
    }
    // A deck always has ten cards: the divisor is fixed.
    _averageCost = sum * 0.1f;

    if (auto* l = _lbBatterCard.get()) l->SetText(std::to_string(_batterCard));
    if (auto* l = _lbPitcherCard.get()) l->SetText(std::to_string(_pitcherCard));
    if (auto* l = _lbNormalCard.get()) l->SetText(std::to_string(_normalCard));
    if (auto* l = _lbSuperCard.get()) l->SetText(std::to_string(_superCard));
    if (auto* l = _lbAverageCost.get()) l->SetText(CostText(_averageCost));
    if (auto* s = _averageShadow.get()) s->Sync();

    Advise(_cardTypeNoti, _pitcherCard <= 3, _batterCard <= 3);
    // When both conditions hold the first wins. Of ten cards, 6 normal and 4 super give advice 0,
    // 9 and 1 give advice 1, 8 and 2 give none.
    Advise(_cardRankNoti, _normalCard <= 6, _superCard <= 1);
    const int cost = CostAdvice(_averageCost);
    Advise(_cardCostNoti, cost == 0, cost == 1);
}

int DeckInfo::CostAdvice(float average) {
    // Widening is exact, and the float nearest 7.9 lies slightly above the double 7.9.
    const double a = average;
    if (a >= 7.9) return 0;
    if (a <= 4.0) return 1;
    return -1;
}
