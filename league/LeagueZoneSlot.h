#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class TibSwitch;

// A divider of the player's league table: the promotion ("up") or relegation ("down") line.
class LeagueZoneSlot : public engine::Component {
public:
    void SetInfo(bool up, int index);

    engine::Ref<TibSwitch> _Switch;
};
