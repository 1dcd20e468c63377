#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "match/net/TacticCard.h"

namespace engine {
class GameObject;
}
namespace gui {
class Label;
class Sprite;
}  // namespace gui
class CardLevelEffect;

// One card of a team's deck on a replay list row.
class ReplaySlotCard : public engine::Component {
public:
    void SetInfo(const match::net::TacticCard& card);

    engine::Ref<gui::Sprite> _sprCardImage;
    engine::Ref<gui::Label> _lbLv;
    engine::Ref<CardLevelEffect> _levelEffect;
    engine::Ref<engine::GameObject> _goSuperEff;
};
