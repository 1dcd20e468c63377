#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace gui {
class Label;
}
class CardNotification;
class TibShadowLabel;

// The card page's summary of the selected deck: cards by position and by rank, the average cost,
// and up to three advice badges when the deck leans too far one way. The badges only advise.
class DeckInfo : public engine::Component {
public:
    // Recomputes everything from the saved deck of the selected preset.
    void RefreshDeckInfo();
    // The cost badge's advice for a float average: 0 high (7.9 and above), 1 low (4.0 and below),
    // -1 none. The thresholds are doubles, so an average of exactly 7.9 counts as high.
    static int CostAdvice(float average);

    engine::Ref<gui::Label> _lbBatterCard;
    engine::Ref<gui::Label> _lbPitcherCard;
    engine::Ref<gui::Label> _lbNormalCard;
    engine::Ref<gui::Label> _lbSuperCard;
    engine::Ref<gui::Label> _lbAverageCost;
    engine::Ref<TibShadowLabel> _averageShadow;
    engine::Ref<CardNotification> _cardTypeNoti;
    engine::Ref<CardNotification> _cardRankNoti;
    engine::Ref<CardNotification> _cardCostNoti;

    int _batterCard = 0;
    int _pitcherCard = 0;
    int _normalCard = 0;
    int _superCard = 0;
    float _averageCost = 0;
};
