#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class LocalMetaData_CARD;
class TibSwitch;

// The level badge of a card view: nothing below level 5, else a regular or instant look for
// levels 5 to 9 and for level 10.
class CardLevelEffect : public engine::Component {
public:
    // The badge case for a card row at a level: "", "normal_5", "normal_10", "super_5" or
    // "super_10". A card without a row shows no badge.
    static std::string CaseFor(const LocalMetaData_CARD* row, int lv);
    // A badge for a card view: one square look of `size` per case, none shown until SetEffect.
    static CardLevelEffect* Create(engine::GameObject* parent, engine::Vector3 position, int size, int depth);
    void SetEffect(const LocalMetaData_CARD* row, int lv);

    engine::Ref<TibSwitch> _switch;
};
